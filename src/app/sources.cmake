# Sources of the application (absolute paths); main.cpp is the executable's own.
list(APPEND APP_SOURCES
  ${PROJECT_SOURCE_DIR}/src/app/AllocationCounterFallback.cpp
  ${PROJECT_SOURCE_DIR}/src/app/BotPlayer.cpp
  ${PROJECT_SOURCE_DIR}/src/app/EngineServices.cpp
  ${PROJECT_SOURCE_DIR}/src/app/Game.cpp
  ${PROJECT_SOURCE_DIR}/src/app/GameAssembly.cpp
  ${PROJECT_SOURCE_DIR}/src/app/Options.cpp
  ${PROJECT_SOURCE_DIR}/src/app/ReplayFile.cpp
  ${PROJECT_SOURCE_DIR}/src/app/ReplayFormat.cpp
  ${PROJECT_SOURCE_DIR}/src/app/ReplayRun.cpp
  ${PROJECT_SOURCE_DIR}/src/app/ReplaySession.cpp
  ${PROJECT_SOURCE_DIR}/src/app/SavedReplays.cpp
  ${PROJECT_SOURCE_DIR}/src/app/StressRun.cpp
  ${PROJECT_SOURCE_DIR}/src/app/StressScenario.cpp
  ${PROJECT_SOURCE_DIR}/src/app/WindowLoop.cpp)
list(APPEND APP_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/app/BotRunTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/DesktopMenuTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/DesktopSettingsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/DevelopmentKeysTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/GameBinaryFaultsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/GameBinaryTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/LocalizedGameTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/MenuNavigationTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/OptionsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/PauseSettingsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/RecordsViewsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/ReplayFormatTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/SavedReplaysTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/ServicesDamageGameTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/SessionFaultsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/ShippedGameTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/StressScenarioTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/WindowGameTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/app/WindowSettingsTest.cpp)
