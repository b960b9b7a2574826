# Sources of the game folder "assembly" (absolute paths): what puts the game together.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/assembly/AudioSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/ChoiceScreenSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/CoreSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/DrawingSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/EcsStartup.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/EnemySceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/GameContent.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/GameScenes.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/ItemSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/MenuSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/PlayerHudObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/PlayerSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/ServiceSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/SessionSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/assembly/SystemLists.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/assembly/EcsStartupTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/assembly/GameContentTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/assembly/MenuRunCyclesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/assembly/SessionAndPlayerTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/assembly/WeaponCrateAndHudTest.cpp)
