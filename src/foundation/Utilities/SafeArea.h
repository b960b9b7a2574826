#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Widget;
struct UiScreen;
} // namespace Engine

namespace Zelvorin {

// Fits a UI panel to the screen's safe area (the part not covered by notches and rounded
// corners), in the reference units of its canvas. Refits whenever the screen size changes,
// for example when the device rotates.
class SafeArea : public Engine::Component {
public:
    // Authoring: the panel to fit (it belongs to a canvas; its parent should cover the canvas).
    void Bind(Engine::Widget* panel) { _panel = panel; }
    [[nodiscard]] Engine::Widget* Panel() const { return _panel; }

    // Fits the panel to the safe area of its canvas's screen now.
    void Adjust();
    // Canvas units per screen pixel for a scaler's reference resolution and match factor:
    // the straight-line blend of the width and height ratios (1 for a degenerate screen).
    [[nodiscard]] static float UnitsPerPixel(float referenceWidth, float referenceHeight, int screenWidth,
                                             int screenHeight, float match);

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] const Engine::UiScreen* Screen() const;
    void Remember(const Engine::UiScreen& screen);

    Engine::Widget* _panel = nullptr;
    int _screenWidth = 0;
    int _screenHeight = 0;
};

} // namespace Zelvorin
