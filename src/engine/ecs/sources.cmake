# Sources of the engine module "ecs" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/ecs/Filter.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ecs/Pool.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ecs/Systems.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/ecs/World.cpp)
list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/ecs/EcsTest.cpp)
