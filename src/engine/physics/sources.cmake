# Sources of the engine module "physics" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/physics/PhysicsWorld.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/PhysicsBodies.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/PhysicsColliders.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/PhysicsCrowd.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/PhysicsQueries.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/CrowdGrid.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/CrowdRelaxPairs.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/CrowdSchedule.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/CrowdSolver.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/physics/CrowdQueries.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/PhysicsWorldTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/PhysicsQueriesTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/PhysicsPlacementTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/PhysicsCrowdTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/physics/CrowdPairsTest.cpp)
