# Sources of the game folder "player", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/player/PlayerSceneObjects.cpp)
