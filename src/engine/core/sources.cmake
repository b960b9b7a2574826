# Sources of the engine module "core": header-only handles and slot pools (absolute paths).
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/core/SlotPoolTest.cpp)
