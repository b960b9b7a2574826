# Sources of the game folder "weapons" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/weapons/WeaponContent.cpp
  ${PROJECT_SOURCE_DIR}/src/game/weapons/WeaponModel.cpp
  ${PROJECT_SOURCE_DIR}/src/game/weapons/WeaponProvider.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/WeaponCatalogueTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/WeaponModelTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/WeaponProviderTest.cpp)
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/weapons/ProjectileSystem.cpp
  ${PROJECT_SOURCE_DIR}/src/game/weapons/ShootSystems.cpp
  ${PROJECT_SOURCE_DIR}/src/game/weapons/UpdateExplosionSystem.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/ExplosionTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/ProjectileTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/game/weapons/ShootingTest.cpp)
