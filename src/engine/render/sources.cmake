# Sources of the engine module "render" (absolute paths).
foreach(file Camera MeshBuilder RenderTypes RenderWorld RenderWorldParticles Renderer Window GlShaders GlResources GlRenderer)
  list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/render/${file}.cpp)
endforeach()
foreach(file GlRendererTest RenderWorldTest MeshBuilderTest CameraTest SceneRenderersTest)
  list(APPEND ENGINE_TEST_SOURCES ${PROJECT_SOURCE_DIR}/tests/engine/render/${file}.cpp)
endforeach()
