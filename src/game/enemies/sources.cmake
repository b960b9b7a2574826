# Sources of the game folder "enemies" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/enemies/EnemyBehaviourSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/EnemyCatalogue.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/EnemyProvider.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/EnemyWaveManager.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/GameClock.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/HitSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/MotionSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/UpdateEnemyHealthSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/enemies/WaveSchedule.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/enemies/EnemyBehaviourTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/enemies/EnemyEntityTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/enemies/EnemyWaveTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/enemies/HitAndDeathTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/enemies/MotionSystemsTest.cpp)
