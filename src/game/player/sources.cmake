# Sources of the game folder "player", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/player/PlayerSceneObjects.cpp)
# The in-run HUD.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerCharacteristicsUI.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerHudObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/PlayerLevelUpInfo.cpp
  ${PROJECT_SOURCE_DIR}/src/game/player/UpdatePlayerUISystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/player/PlayerHudTest.cpp)
