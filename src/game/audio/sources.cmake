# Sources of the game folder "audio" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/audio/MixerVolumes.cpp
  ${PROJECT_SOURCE_DIR}/src/game/audio/MusicManager.cpp
  ${PROJECT_SOURCE_DIR}/src/game/audio/MusicPlaylist.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/audio/MusicManagerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/audio/SoundManagerTest.cpp)
