# Sources of the game folder "core" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/core/AltPositionConstraint.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/BaseUpgrade.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/BaseWeapon.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/CameraShaker.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/DebugManager.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/DeviceSettings.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/ExperienceManager.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/FadingScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameData.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameIcons.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameplaySettings.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GamePostProcessing.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameSession.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameSpeed.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameUpgrades.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GameWeapons.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/GooglePlayServicesReports.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/InRunScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/InputBindings.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/LanguageChoice.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/Layers.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/ParticlesSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/PlayerPace.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/RunSummary.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/SceneController.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/SessionFormat.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/SessionUi.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/ShooterProvider.cpp
  ${PROJECT_SOURCE_DIR}/src/game/core/SoundManager.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/core/CameraShakerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/core/GameDataTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/core/GameIconsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/core/GameplaySettingsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/core/SceneManagersTest.cpp)
