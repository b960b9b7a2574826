# Sources of the engine module "time" (absolute paths).
list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/time/Time.cpp)
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/time/TimeTest.cpp)
