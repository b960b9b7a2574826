# Sources of the engine module "log" (absolute paths).
list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/log/Log.cpp)
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/log/LogTest.cpp)
