# Sources of the engine module "render" (absolute paths).
foreach(file Camera MeshBuilder RenderTypes RenderWorld RenderWorldParticles Renderer Window GlShaders GlResources GlRenderer)
  list(APPEND ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/src/engine/render/${file}.cpp)
endforeach()
