# Sources of the game folder "items" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/items/ItemSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/BaseUpgrade.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/GameUpgrades.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/ItemSceneObjects.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/UpgradeContent.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/items/UpgradesTest.cpp)
