# Sources of the engine module "scene" (absolute paths).
list(APPEND ENGINE_SOURCES
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Collider.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Component.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Graphics.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Math.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/MeshRenderer.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/NameTable.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/ObjectHandle.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/PhysicsScene.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Random.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Rigidbody.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Runtime.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Scene.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/SceneObject.cpp
  ${PROJECT_SOURCE_DIR}/src/engine/scene/Transform.cpp)
list(APPEND ENGINE_TEST_SOURCES
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/SceneTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/SceneObjectTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/NameTableTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/SceneStepListsTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/MathTest.cpp
  ${PROJECT_SOURCE_DIR}/tests/engine/scene/PhysicsSceneTest.cpp)
