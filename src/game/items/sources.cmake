# Sources of the game folder "items", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/items/ItemSceneObjects.cpp)
