# Sources of the game folder "services", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/services/ServiceSceneObjects.cpp)
