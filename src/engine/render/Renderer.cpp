/*
 * Derives a frame's statistics from its batches and saves the back buffer as a PNG. The headless
 * Render has the world fill the shared frame and counts it, so its figures come from the prepared
 * data without any drawing. SaveScreenshot takes its pixels from the virtual ReadBackBuffer, so a
 * headless renderer's empty image ends as an error result, not a file.
 */
#include "engine/render/Renderer.h"

// stb's PNG writer is compiled here as file-local functions, so no other library's copy clashes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fmt/format.h>

namespace Engine {

FrameStats CountFrame(const FrameData& frame)
{
    FrameStats stats;
    stats.MeshBatches = static_cast<std::uint32_t>(frame.Meshes.size());
    for (const MeshBatchView& batch : frame.Meshes)
        stats.MeshInstances += static_cast<std::uint32_t>(batch.Instances.size());
    stats.ParticleBatches = static_cast<std::uint32_t>(frame.Particles.size());
    for (const ParticleBatchView& batch : frame.Particles)
        stats.Particles += static_cast<std::uint32_t>(batch.Particles.size());
    // The last 1 is the final pass: 3 mesh batches, 2 particle batches and the ground make 7, and
    // an empty frame still makes 1.
    stats.DrawCalls = stats.MeshBatches + stats.ParticleBatches + (frame.DrawGround ? 1u : 0u) + 1u;
    return stats;
}

void HeadlessRenderer::Render(const Camera& camera, glm::ivec2 viewportPixels)
{
    (void)camera;
    if (viewportPixels.x <= 0 || viewportPixels.y <= 0) {
        // Clearing keeps LastFrame from reporting the previous frame's figures.
        _stats = {};
        return;
    }
    _world.PrepareFrame(_frame);
    _stats = CountFrame(_frame);
}

RenderResult Renderer::SaveScreenshot(const std::string& path)
{
    const RenderImage image = ReadBackBuffer();
    if (image.Width <= 0 || image.Height <= 0)
        return {false, "no image to save: nothing was drawn (headless renderer or empty window)"};
    // Rows are tightly packed at four bytes per pixel, so the stride is Width * 4.
    const int ok = stbi_write_png(path.c_str(), image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4);
    if (ok == 0)
        return {false, fmt::format("could not write the screenshot to '{}'", path)};
    return {true, {}};
}

} // namespace Engine
