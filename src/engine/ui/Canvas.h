#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace Engine {

// The screen the UI is laid out on: its size in pixels and the safe area (the part not covered
// by notches or rounded corners), bottom-left origin, y up.
struct UiScreen {
    int Width = 1280;
    int Height = 720;
    UiRect SafeArea{{0.0f, 0.0f}, {1280.0f, 720.0f}};

    [[nodiscard]] glm::vec2 Size() const { return {static_cast<float>(Width), static_cast<float>(Height)}; }
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How many pixels one canvas unit covers on a given screen.
struct CanvasScaler {
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 ReferenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height (clamped to 0..1).
    float MatchWidthOrHeight = 0.5f;
    // Pixels per unit in the constant-pixel-size mode.
    float ConstantScaleFactor = 1.0f;

    // Pixels per canvas unit for this screen size; always finite and positive.
    [[nodiscard]] float ScaleFactor(glm::vec2 screenSize) const;
};

// The root of one widget tree, drawn as a layer over the 3D scene. Canvases draw in ascending
// SortOrder (then creation order); the later one is on top and gets presses first.
class Canvas {
public:
    // The screen is the UiContext's and outlives the canvas.
    Canvas(std::string name, const UiScreen& screen);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    std::string Name;
    // A disabled canvas is neither drawn nor hit.
    bool Enabled = true;
    int SortOrder = 0;
    CanvasScaler Scaler;

    // The root rectangle; it always covers the whole canvas.
    [[nodiscard]] Widget& Root() { return *_root; }
    [[nodiscard]] const Widget& Root() const { return *_root; }
    [[nodiscard]] const UiScreen& Screen() const { return *_screen; }

    [[nodiscard]] float ScaleFactor() const { return Scaler.ScaleFactor(_screen->Size()); }
    // The canvas size in canvas units (the screen divided by the scale factor).
    [[nodiscard]] glm::vec2 Size() const { return _screen->Size() / ScaleFactor(); }
    [[nodiscard]] glm::vec2 ScreenToCanvas(glm::vec2 pixel) const { return pixel / ScaleFactor(); }
    [[nodiscard]] glm::vec2 CanvasToScreen(glm::vec2 unit) const { return unit * ScaleFactor(); }

    // Destroyed canvases are freed by UiContext::Update.
    void Destroy() { _destroyed = true; }
    [[nodiscard]] bool IsDestroyed() const { return _destroyed; }

private:
    const UiScreen* _screen;
    std::unique_ptr<Widget> _root;
    bool _destroyed = false;
};

} // namespace Engine
