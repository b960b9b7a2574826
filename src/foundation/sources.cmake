# Sources of the shared library (absolute paths).
list(APPEND FOUNDATION_SOURCES
  ${PROJECT_SOURCE_DIR}/src/foundation/Bridge/Bridge.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Bridge/EcsInjector.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Bridge/EcsWorlds.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Bridge/SyncSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Content/ContentFile.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Content/ContentKeys.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Content/ContentText.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Models/Primitives.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Utilities/CameraEx.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Utilities/CanvasGroupController.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Utilities/DeviceInput.cpp
  ${PROJECT_SOURCE_DIR}/src/foundation/Utilities/SafeArea.cpp)
list(APPEND FOUNDATION_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/foundation/Bridge/BridgeTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/Content/ContentFileTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/Utilities/MathUtilitiesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/foundation/Utilities/UiUtilitiesTest.cpp)
include(${PROJECT_SOURCE_DIR}/src/foundation/Localization/sources.cmake)
