# Sources of the game folder "enemies", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/enemies/EnemySceneObjects.cpp)
