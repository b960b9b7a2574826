#pragma once

#include "engine/render/GlShaders.h"
#include "engine/render/Renderer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

// The OpenGL 3.3 renderer (created through CreateGlRenderer). GL object names are kept as plain
// integers so that no GL header leaves the renderer's .cpp files. It draws the scene into an
// off-screen sRGB target (multisampled where the driver allows), then writes it to the window's
// back buffer in one final pass.
class GlRenderer final : public Renderer {
public:
    ~GlRenderer() override;

    // Builds programs and fixed geometry; false (with a reason) when the driver refuses.
    [[nodiscard]] bool Initialize(std::string& error);
    void Render(const Camera& camera, glm::ivec2 viewportPixels) override;
    [[nodiscard]] bool IsHeadless() const override { return false; }
    [[nodiscard]] RenderImage ReadBackBuffer() override;
    // Samples per pixel of the scene target (0 when multisampling is off).
    [[nodiscard]] int Samples() const { return _samples; }

    enum Uniform : std::uint8_t {
        ViewProjection, MaterialColor, SunDirection, SunColor, SkyAmbient, GroundAmbient, PointPositionRange,
        PointColor, CameraPosition, Unlit, Shape, CameraRight, CameraUp, SoftEdge, Lit, Additive, GroundCenter,
        GroundExtent, GroundColor, AccentColor, TileSize, Scene, Vignette, UniformCount
    };

private:
    struct Program {
        std::uint32_t Id = 0;
        std::array<int, UniformCount> Locations{};
    };
    struct GpuMesh {
        std::uint32_t VertexBuffer = 0;
        std::uint32_t IndexBuffer = 0;
        int IndexCount = 0;
    };
    struct GpuInstances {
        std::uint32_t Generation = 0;
        std::uint32_t VertexArray = 0;
        std::uint32_t Buffer = 0;
        std::size_t CapacityBytes = 0;
        int IndexCount = 0;
    };
    struct Targets {
        glm::ivec2 Size{0};
        std::uint32_t SceneFramebuffer = 0;
        std::uint32_t SceneColor = 0;
        std::uint32_t SceneDepth = 0;
        std::uint32_t ResolveFramebuffer = 0;
        std::uint32_t ResolveTexture = 0;
    };

    [[nodiscard]] bool EnsureTargets(glm::ivec2 size);
    [[nodiscard]] bool BuildTargets(glm::ivec2 size, int samples);
    void FreeTargets();
    const GpuMesh& MeshGeometry(std::uint32_t meshIndex);
    std::uint32_t BuildInstanceArray(const GpuMesh& mesh, std::uint32_t buffer, bool particles);
    void Upload(GpuInstances& gpu, const void* data, std::size_t bytes);
    void UseProgram(GlShaders::ProgramKind kind, const Camera& camera, const glm::mat4& viewProjection);
    void DrawGround(const Camera& camera);
    void DrawMeshes();
    void DrawParticles(const Camera& camera);
    void Present();
    void DrawCall();

    std::array<Program, static_cast<std::size_t>(GlShaders::ProgramKind::Count)> _programs{};
    const Program* _current = nullptr;
    std::vector<GpuMesh> _meshes;
    std::vector<GpuInstances> _batches;
    std::vector<GpuInstances> _particles;
    GpuMesh _quad;
    std::uint32_t _groundArray = 0;
    std::uint32_t _emptyArray = 0;
    Targets _targets;
    int _samples = 0;
    int _maxSamples = 0;
    std::uint32_t _drawCalls = 0;
};

} // namespace Engine
