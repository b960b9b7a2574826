#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderWorld.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Window;

// The outcome of a call that can fail for reasons outside the program (files, devices).
struct RenderResult {
    bool Ok = false;
    std::string Error;
};

// An image read back from the renderer: rows from the top, 8-bit sRGB RGBA.
struct RenderImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Draws a RenderWorld through a camera. The OpenGL renderer draws into its window's back
// buffer; the headless one only counts what it would draw. The game holds one, fills World()
// and calls Render once per frame after the late step.
class Renderer {
public:
    virtual ~Renderer() = default;

    [[nodiscard]] RenderWorld& World() { return _world; }
    [[nodiscard]] const RenderWorld& World() const { return _world; }

    // Draws one frame into a viewport of the given size in pixels (an empty one draws nothing).
    virtual void Render(const Camera& camera, glm::ivec2 viewportPixels) = 0;
    // What the last Render drew.
    [[nodiscard]] const FrameStats& LastFrame() const { return _stats; }
    // Always linear: shading happens in linear light into an sRGB framebuffer.
    [[nodiscard]] ColorSpace ActiveColorSpace() const { return ColorSpace::Linear; }
    [[nodiscard]] virtual bool IsHeadless() const = 0;

    // Reads the back buffer as the last Render (and anything drawn over it since) left it.
    // Call before the window swaps. Headless: an empty image.
    [[nodiscard]] virtual RenderImage ReadBackBuffer() = 0;
    // Writes ReadBackBuffer to a PNG file.
    [[nodiscard]] RenderResult SaveScreenshot(const std::string& path);

protected:
    RenderWorld _world;
    FrameStats _stats;
    FrameData _frame;
};

// A renderer that draws nothing and records what it would have drawn.
class HeadlessRenderer final : public Renderer {
public:
    void Render(const Camera& camera, glm::ivec2 viewportPixels) override;
    [[nodiscard]] bool IsHeadless() const override { return true; }
    [[nodiscard]] RenderImage ReadBackBuffer() override { return {}; }
};

// Creates the OpenGL renderer for a window whose context is current. On failure (shaders that
// do not build, framebuffers the driver refuses) it returns null and says why in error.
[[nodiscard]] std::unique_ptr<Renderer> CreateGlRenderer(Window& window, std::string& error);

// Counts the draw calls a frame needs: one per non-empty batch and particle set, the ground
// and the final pass that writes the back buffer.
[[nodiscard]] FrameStats CountFrame(const FrameData& frame);

} // namespace Engine
