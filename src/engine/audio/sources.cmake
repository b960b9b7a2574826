# Sources of the engine module "audio" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/audio/AudioDevice.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/AudioLibraryMessages.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/AudioSource.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/SoundClip.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/MusicTracks.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/OpenAlBackend.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/SilentBackend.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/audio/SoundEffects.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/audio/AudioDeviceTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/audio/AudioLibraryMessagesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/audio/SoundSynthTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/audio/WaveCapture.cpp)
