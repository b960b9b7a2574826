# Sources of the game folder "items" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/items/UpgradeContent.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/CollectSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/ItemContent.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/ItemProviders.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/LevelManager.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/LevelSpawnSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/LevelUpEffect.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/LevelUpSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/MagnetSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/PlayerLink.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/RotatableSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/UpdateExperienceSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/items/UpgradesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/items/CollectTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/items/LevelSpawnTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/items/LevelUpTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/items/LevelUpChoiceTest.cpp)
# The level-up choice screen: its cards, level marks, icons and scene part.
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/items/LevelIndicatorLayout.cpp
  ${PROJECT_SOURCE_DIR}/src/game/items/SelectUpgradeScreen.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/items/SelectUpgradeScreenTest.cpp)
