# Sources of the game folder "session" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/session/UpdateGameSessionStateSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/UpdateGameSessionTimeSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/session/GameSessionSystemsTest.cpp)

# Time scale, losing and one more attempt, pause and the back key.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/session/AdSpotPanel.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/LeaderboardReport.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/LoseScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/LoseSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/OneMoreAttemptScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/PauseScreen.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/SaveReplayButton.cpp
  ${PROJECT_SOURCE_DIR}/src/game/session/UpdateTimeScaleSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/session/SessionFormatTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/session/TimeScaleTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/session/LoseAndOfferTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/session/PauseTest.cpp)
