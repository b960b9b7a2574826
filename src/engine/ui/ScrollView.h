#pragma once

#include "engine/ui/Widgets.h"

namespace Engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A clipping viewport over a content rectangle that the player drags or scrolls with the
// wheel. The content is a layout group (a top-aligned column by default, sizing itself to its
// children), so a list is built by adding children to Content(). Positions are canvas units.
class ScrollView : public Widget {
public:
    explicit ScrollView(std::string name);

    bool Horizontal = false;
    bool Vertical = true;
    // Elastic overshoots while dragged and springs back; clamped never leaves the bounds.
    ScrollMovement Movement = ScrollMovement::Elastic;
    // Seconds the elastic spring takes to settle, roughly.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // Fraction of the velocity kept after one second of coasting.
    float DecelerationRate = 0.135f;
    // Canvas units moved per wheel notch.
    float ScrollSensitivity = 60.0f;

    [[nodiscard]] LayoutGroup& Content() { return *_content; }
    [[nodiscard]] glm::vec2 Velocity() const { return _velocity; }
    [[nodiscard]] bool IsDragging() const { return _dragging; }

    // Pointer drags, in canvas units (the same space for begin, drag and end).
    void BeginDrag(glm::vec2 canvasPoint);
    void Drag(glm::vec2 canvasPoint);
    void EndDrag();
    // Wheel notches; positive y scrolls towards the top of the content.
    void Scroll(glm::vec2 notches);
    // Springs back, coasts and tracks the drag velocity; UiContext::Update calls it.
    void Update(float unscaledDeltaSeconds);

    // 0..1 per axis: 0 shows the left or bottom end of the content, 1 the right or top end.
    [[nodiscard]] glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 normalized);

    // Moves the content the least distance that brings a rectangle (canvas units, usually a
    // widget of the content) inside the viewport with `margin` to spare, within the content's
    // bounds unless the movement is unrestricted. A rectangle larger than the view shows its
    // top (or left) edge. Stops any coasting.
    void ScrollIntoView(const UiRect& canvasRect, float margin = 16.0f);

    // How far the content must move to sit within the viewport after moving it by delta.
    [[nodiscard]] glm::vec2 BoundsOffset(glm::vec2 delta) const;

private:
    [[nodiscard]] UiRect ContentRectInView() const;
    [[nodiscard]] glm::vec2 ViewSize() const;
    [[nodiscard]] glm::vec2 Constrain(glm::vec2 position) const;

    LayoutGroup* _content = nullptr;
    glm::vec2 _velocity{0.0f, 0.0f};
    glm::vec2 _pointerStart{0.0f, 0.0f};
    glm::vec2 _contentStart{0.0f, 0.0f};
    glm::vec2 _previousPosition{0.0f, 0.0f};
    bool _dragging = false;
};

} // namespace Engine
