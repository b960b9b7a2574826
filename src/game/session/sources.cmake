# Sources of the game folder "session" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/session/ProfileLink.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/UpdateGameSessionStateSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/UpdateGameSessionTimeSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/session/GameSessionSystemsTest.cpp)
