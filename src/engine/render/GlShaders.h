#pragma once

#include <cstdint>
#include <string>

// Shader programs of the OpenGL renderer. Object names are plain integers here so that no GL
// header reaches beyond the renderer's .cpp files.
namespace Engine::GlShaders {

enum class ProgramKind : std::uint8_t { Mesh, Particle, Ground, Present, Count };

// Compiles and links one of the renderer's programs; returns 0 and says why in error on failure.
[[nodiscard]] std::uint32_t Build(ProgramKind kind, std::string& error);

} // namespace Engine::GlShaders
