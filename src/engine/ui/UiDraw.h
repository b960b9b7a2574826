#pragma once

#include "engine/ui/UiContext.h"

#include <array>

struct ImDrawList;
struct ImFont;

namespace Engine {

// Internal to the presenter: where and how the canvases are drawn this frame.
struct UiDrawTarget {
    ImDrawList* DrawList = nullptr;
    // Fonts of increasing pixel size, all in one atlas; the drawer picks the nearest larger one.
    std::array<ImFont*, 4> Fonts{};
    std::array<float, 4> FontPixelSizes{};
    // The fonts carry the icon glyphs, so Text::Icon is drawn rather than its fall-back.
    bool HasIcons = false;
    // Framebuffer pixels per ImGui point, and the framebuffer height in pixels (for the y flip).
    glm::vec2 PixelsPerPoint{1.0f, 1.0f};
    float ScreenHeightPixels = 0.0f;
    // The widget with the keyboard and gamepad focus ring, while the focus is shown; or null.
    const Selectable* Focused = nullptr;
};

// Draws every enabled canvas of the context in draw order.
void DrawCanvases(const UiContext& ui, const UiDrawTarget& target);

} // namespace Engine
