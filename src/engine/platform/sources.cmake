# Sources of the engine module "platform" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/platform/DataFolderLock.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/LinkOpener.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/Platform.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/PreferenceFormat.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/PreferenceStore.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/SystemLanguage.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/platform/UserDataFolder.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/platform/DataFolderLockTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/platform/LinkOpenerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/platform/PlatformTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/platform/PreferenceStoreTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/platform/ProfileDurabilityTest.cpp)
