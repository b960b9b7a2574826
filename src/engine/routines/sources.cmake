# Sources of the engine module "routines" (absolute paths).
list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/routines/Routines.cpp)
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/routines/RoutinesTest.cpp)
