# Sources of the engine module "gameservices" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/gameservices/GameServices.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/gameservices/ServicesDatabase.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/gameservices/ServicesRunHistory.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/gameservices/GameServicesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/gameservices/ServicesFaultsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/gameservices/RunHistoryTest.cpp)
