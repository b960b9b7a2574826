# Sources of the game folder "player" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerContent.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerController.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerHealthSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerInputSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerModel.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerProvider.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerRig.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerWeapon.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerCharacteristicsUI.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerLevelUpInfo.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/UpdatePlayerUISystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/HudReadouts.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/OffscreenMarkers.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/OffscreenMarkersSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/ControlsHint.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/ControlsHintSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/AimAssist.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/player/PlayerControlsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/PlayerLifeTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/PlayerWindowTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/PlayerHudTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/HudReadoutsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/CameraAndMarkersTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/ControlsHintTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/player/AimAssistTest.cpp)
