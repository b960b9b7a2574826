# Sources of the engine module "ads" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/ads/AdCore.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ads/AdService.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/ads/AdServiceTest.cpp)
