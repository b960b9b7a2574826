# Sources of the game folder "audio", relative to the project root.
list(APPEND GAME_SOURCES ${PROJECT_SOURCE_DIR}/src/game/audio/AudioSceneObjects.cpp)
