#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Zelvorin {

// Fades a whole UI canvas through one alpha: the canvas and its group are switched off while
// the alpha is at or below FloatEpsilon::Value, so a hidden screen is neither drawn nor hit.
// Starts invisible.
class CanvasGroupController : public Engine::Component {
public:
    // Authoring: the canvas to fade and its first canvas group (searched in the canvas's tree).
    void Bind(Engine::Canvas* canvas);
    void Bind(Engine::Canvas* canvas, Engine::CanvasGroup* canvasGroup);

    [[nodiscard]] float Alpha() const { return _alpha; }
    // Stores the alpha clamped to 0..1 (a non-finite value counts as 0) and applies it.
    void SetAlpha(float alpha);
    // Applies the stored alpha: the group is enabled exactly when the alpha is above
    // FloatEpsilon::Value, the canvas exactly when the group is, and the group takes the alpha.
    void UpdateAlpha();
    [[nodiscard]] bool IsVisible() const;

    [[nodiscard]] Engine::Canvas* Canvas() const { return _canvas; }
    [[nodiscard]] Engine::CanvasGroup* CanvasGroup() const { return _canvasGroup; }

protected:
    void Start() override;

private:
    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    float _alpha = 0.0f;
};

} // namespace Zelvorin
