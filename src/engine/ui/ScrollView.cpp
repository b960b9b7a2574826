// The scrolling follows the familiar mobile model: while dragged past an end the content moves
// less and less (a rubber band whose stretch never exceeds the view size), released it springs
// back with a critically damped spring, and a flick coasts with exponential deceleration.
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Maps an overshoot to a smaller stretch of the same sign that approaches viewSize but does not
// pass it. With a view of 400, an overshoot of 400 gives 1 - 1/1.55 = 0.355, so about 142 units.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float stretch = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return stretch * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaSeconds)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaSeconds;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaSeconds;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step reached or crossed the target from either side; it then stops there
    // instead of oscillating.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

} // namespace

ScrollView::ScrollView(std::string name) : Widget(std::move(name), WidgetKind::ScrollView)
{
    RaycastTarget = true;
    SizeDelta = {600.0f, 400.0f};
    // The content spans the view's width and hangs from its top edge, so it grows downwards as
    // items are added.
    _content = &AddChild<LayoutGroup>("Content", UiAxis::Vertical);
    _content->AnchorMin = {0.0f, 1.0f};
    _content->AnchorMax = {1.0f, 1.0f};
    _content->Pivot = {0.0f, 1.0f};
    _content->SizeDelta = {0.0f, 0.0f};
    _content->StretchCross = true;
    _content->FitContent = true;
}

glm::vec2 ScrollView::ViewSize() const
{
    return RectSize();
}

UiRect ScrollView::ContentRectInView() const
{
    return _content->LocalRect({{0.0f, 0.0f}, ViewSize()});
}

// Returns the correction that brings the content back in bounds after a move by delta, zero on an
// axis that is locked or already in bounds. With a view 400 high and content 1000 high resting at
// y -600 (top edges level), a delta of -50 leaves the top at 350, so the offset is +50.
glm::vec2 ScrollView::BoundsOffset(glm::vec2 delta) const
{
    glm::vec2 offset{0.0f, 0.0f};
    if (Movement == ScrollMovement::Unrestricted) {
        return offset;
    }
    const UiRect content = ContentRectInView();
    const glm::vec2 view = ViewSize();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !Horizontal) || (axis == 1 && !Vertical)) {
            continue;
        }
        float low = content.Position[axis] + delta[axis];
        float high = low + content.Size[axis];
        // Short content is kept where its pivot puts it (a top-pivoted list sticks to the top).
        if (content.Size[axis] < view[axis]) {
            // Pads the short content to exactly the view's size, so any shift from its resting
            // place counts as out of bounds. Content of 100 in a view of 400 with pivot 1 rests at
            // 300..400 and is treated as 0..400.
            const float spare = view[axis] - content.Size[axis];
            low -= spare * _content->Pivot[axis];
            high += spare * (1.0f - _content->Pivot[axis]);
        }
        if (low > 0.0f) {
            offset[axis] = -low;
        } else if (high < view[axis]) {
            offset[axis] = view[axis] - high;
        }
    }
    return offset;
}

// A locked axis keeps the content's current coordinate, whatever was asked for.
glm::vec2 ScrollView::Constrain(glm::vec2 position) const
{
    if (!Horizontal) {
        position.x = _content->AnchoredPosition.x;
    }
    if (!Vertical) {
        position.y = _content->AnchoredPosition.y;
    }
    return position;
}

void ScrollView::BeginDrag(glm::vec2 canvasPoint)
{
    _dragging = true;
    _velocity = {0.0f, 0.0f};
    _pointerStart = canvasPoint;
    _contentStart = _content->AnchoredPosition;
    // Makes the next Update measure only movement made since the press.
    _previousPosition = _contentStart;
}

void ScrollView::Drag(glm::vec2 canvasPoint)
{
    if (!_dragging) {
        return;
    }
    // Canvas units per layout unit of the view, floored so that an empty or zero-scaled view
    // cannot cause a division by zero.
    const glm::vec2 scale = glm::max(glm::abs(CanvasRect().Size / glm::max(ViewSize(), glm::vec2(1e-6f))), glm::vec2(1e-6f));
    // Worked out from where the drag began rather than from the last position, so the rubber band
    // is not applied on top of itself.
    glm::vec2 position = Constrain(_contentStart + (canvasPoint - _pointerStart) / scale);
    const glm::vec2 offset = BoundsOffset(position - _content->AnchoredPosition);
    position += offset;
    if (Movement == ScrollMovement::Elastic) {
        const glm::vec2 view = ViewSize();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset points back into bounds, so subtracting its damped form leaves the
                // content a little past the edge. An overshoot of 50 in a view of 400 shows as
                // about 26.
                position[axis] -= RubberDelta(offset[axis], view[axis]);
            }
        }
    }
    _content->AnchoredPosition = position;
}

void ScrollView::EndDrag()
{
    _dragging = false;
}

void ScrollView::Scroll(glm::vec2 notches)
{
    glm::vec2 delta{notches.x, -notches.y};
    // A view that scrolls one way takes the stronger of the two inputs, so a plain vertical wheel
    // also moves a row: notches (0, 1) become delta (1, 0).
    if (Vertical && !Horizontal) {
        delta = {0.0f, std::abs(notches.y) > std::abs(notches.x) ? -notches.y : notches.x};
    } else if (Horizontal && !Vertical) {
        delta = {std::abs(notches.x) > std::abs(notches.y) ? notches.x : notches.y, 0.0f};
    }
    glm::vec2 position = Constrain(_content->AnchoredPosition + delta * ScrollSensitivity);
    // Only the clamped mode is stopped here; an elastic view may pass the end and is sprung back
    // by Update.
    if (Movement == ScrollMovement::Clamped) {
        position += BoundsOffset(position - _content->AnchoredPosition);
    }
    _content->AnchoredPosition = position;
}

void ScrollView::Update(float deltaSeconds)
{
    if (!(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        return;
    }
    const glm::vec2 offset = BoundsOffset({0.0f, 0.0f});
    if (!_dragging && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = _content->AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis picks its own motion: spring back when out of bounds, else coast, else
            // stop.
            if (Movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, Elasticity, deltaSeconds);
                _velocity[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (Inertia) {
                // Raising the rate to the elapsed time makes the slowdown independent of the frame
                // rate: at a rate of 0.25 the speed halves in half a second, however many frames
                // that takes.
                _velocity[axis] *= std::pow(DecelerationRate, deltaSeconds);
                if (std::abs(_velocity[axis]) < 1.0f) {
                    _velocity[axis] = 0.0f;
                }
                position[axis] += _velocity[axis] * deltaSeconds;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (Movement == ScrollMovement::Clamped) {
            position += BoundsOffset(position - _content->AnchoredPosition);
        }
        _content->AnchoredPosition = Constrain(position);
    }
    if (_dragging && Inertia) {
        const glm::vec2 measured = (_content->AnchoredPosition - _previousPosition) / deltaSeconds;
        // Blends towards the measured drag speed, by a sixth per frame at 60 frames per second.
        // Holding still before letting go therefore bleeds the flick away.
        _velocity += (measured - _velocity) * std::min(1.0f, deltaSeconds * 10.0f);
    }
    _previousPosition = _content->AnchoredPosition;
}

void ScrollView::ScrollIntoView(const UiRect& canvasRect, float margin)
{
    const UiRect view = CanvasRect();
    const glm::vec2 local = ViewSize();
    if (!(local.x > 0.0f) || !(local.y > 0.0f) || !std::isfinite(canvasRect.Position.x) ||
        !std::isfinite(canvasRect.Position.y) || !std::isfinite(canvasRect.Size.x) || !std::isfinite(canvasRect.Size.y)) {
        return;
    }
    // Canvas units per unit of the view's own layout, which the content's position is in.
    const glm::vec2 scale = view.Size / local;
    glm::vec2 shift{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !Horizontal) || (axis == 1 && !Vertical) || !(scale[axis] > 0.0f)) {
            continue;
        }
        // The margin shrinks so that rectangle and margins still fit: a height of 380 in a view of
        // 400 leaves at most 10 on each side, and an oversized one gets none.
        const float room = std::max(0.0f, std::min(margin, (view.Size[axis] - canvasRect.Size[axis]) * 0.5f));
        const float low = canvasRect.Min()[axis] - room;
        const float high = canvasRect.Max()[axis] + room;
        // The leading edge: the top of a column, the left of a row.
        const bool tooBig = high - low > view.Size[axis];
        // With y up the top is the high edge. It is tested first, so an oversized rectangle shows
        // its beginning.
        if (axis == 1 && (high > view.Max().y || tooBig)) {
            shift.y = view.Max().y - high;
        } else if (axis == 1 && low < view.Min().y) {
            shift.y = view.Min().y - low;
        } else if (axis == 0 && (low < view.Min().x || tooBig)) {
            shift.x = view.Min().x - low;
        } else if (axis == 0 && high > view.Max().x) {
            shift.x = view.Max().x - high;
        }
        shift[axis] /= scale[axis];
    }
    glm::vec2 position = _content->AnchoredPosition + shift;
    // Near an end of the content the wanted shift may open a gap, which this takes back.
    position += BoundsOffset(position - _content->AnchoredPosition);
    _content->AnchoredPosition = position;
    // Otherwise the next Update would coast away from the place just set.
    _velocity = {0.0f, 0.0f};
}

// On each axis 0 means the low edges of content and view meet and 1 the high edges, so a vertical
// list starts at 1. With content 1000 and view 400, a position of -150 gives 150/600 = 0.25.
glm::vec2 ScrollView::NormalizedPosition() const
{
    const UiRect content = ContentRectInView();
    const glm::vec2 view = ViewSize();
    glm::vec2 result{0.0f, 0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size[axis] - view[axis];
        if (hidden <= 0.0f) {
            result[axis] = content.Position[axis] < 0.0f ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = std::clamp(-content.Position[axis] / hidden, 0.0f, 1.0f);
    }
    return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 normalized)
{
    const UiRect content = ContentRectInView();
    const glm::vec2 view = ViewSize();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size[axis] - view[axis];
        if (hidden <= 0.0f || !std::isfinite(normalized[axis])) {
            continue;
        }
        const float target = -std::clamp(normalized[axis], 0.0f, 1.0f) * hidden;
        // Applies the difference, because the anchored position and the rectangle's low edge are
        // measured from different points.
        _content->AnchoredPosition[axis] += target - content.Position[axis];
    }
    _velocity = {0.0f, 0.0f};
}

} // namespace Engine
