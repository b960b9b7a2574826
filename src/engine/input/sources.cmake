# Sources of the engine module "input" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/input/ActionMap.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/input/InputBinding.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/input/InputState.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/input/ScriptedInputSource.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/input/SdlInputSource.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/input/ActionMapTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/input/InputStateTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/input/SdlInputSourceTest.cpp)
