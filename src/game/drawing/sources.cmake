# Sources of the game folder "drawing", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/drawing/DrawingSceneObjects.cpp)
