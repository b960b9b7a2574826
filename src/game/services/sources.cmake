# Sources of the game folder "services" (absolute paths).
list(APPEND GAME_SOURCES
  ${PROJECT_SOURCE_DIR}/src/game/services/GoogleServicesAuth.cpp
  ${PROJECT_SOURCE_DIR}/src/game/services/ServicesInitializer.cpp
  ${PROJECT_SOURCE_DIR}/src/game/services/ServicesViewScreen.cpp)
list(APPEND GAME_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/game/services/GameServicesTest.cpp)
