// Pointer routing keeps raw widget pointers between events. That is safe because destruction
// is deferred: Destroy() only marks a widget, and Update drops every stored pointer to a widget
// that is no longer active in its hierarchy before it frees anything.
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Turns pointer, hover and wheel calls in screen pixels into hover and press states, slider
// values, scroll drags and clicks. A press is one entry in _presses: PointerDown adds it,
// PointerMove updates it or turns it into a scroll drag, and PointerUp removes it and clicks if
// the release lands on the widget still recorded as pressed. _flagged lists the selectables that
// were last given a pointer state, so RefreshPointerStates can reset them before it works out the
// new set. Code that changes _hovered or _presses must refresh afterwards, or widgets keep showing
// the old state.
bool StillUsable(const Widget* widget)
{
    if (widget == nullptr || !widget->ActiveInHierarchy()) {
        return false;
    }
    const Canvas* canvas = widget->OwnerCanvas();
    return canvas != nullptr && !canvas->IsDestroyed();
}

} // namespace

// The boolean results are dropped, because an event carries the call and its arguments but not its
// outcome.
void ApplyUiInput(UiContext& ui, const UiInputEvent& event)
{
    using Kind = UiInputEvent::Kind;
    switch (event.What) {
    case Kind::PointerDown: (void)ui.PointerDown(event.PointerId, event.Point); break;
    case Kind::PointerMove: ui.PointerMove(event.PointerId, event.Point); break;
    case Kind::PointerUp: (void)ui.PointerUp(event.PointerId, event.Point); break;
    case Kind::CancelPointers: ui.CancelPointers(); break;
    case Kind::HoverAt: ui.HoverAt(event.Point); break;
    case Kind::ClearHover: ui.ClearHover(); break;
    case Kind::Scroll: (void)ui.Scroll(event.Point, event.Notches); break;
    case Kind::Navigate: (void)ui.Navigate(event.Direction); break;
    case Kind::Submit: (void)ui.Submit(); break;
    // Count is a tally, not a call. Naming it instead of writing a default lets a compiler that
    // warns about unhandled enumerators point out a new Kind.
    case Kind::Count: break;
    }
}

// The result points into _presses, so it must not be used once an entry is added or removed;
// PointerUp copies the entry for that reason.
UiContext::Press* UiContext::FindPress(int pointerId)
{
    for (Press& press : _presses) {
        if (press.PointerId == pointerId) {
            return &press;
        }
    }
    return nullptr;
}

void UiContext::ClearPointerStates()
{
    for (Selectable* selectable : _flagged) {
        selectable->SetPointerState(false, false);
    }
    _flagged.clear();
}

// Leaves every pointer state cleared, so the caller has to run RefreshPointerStates afterwards to
// restore the states of the survivors. _flagged is emptied whole rather than filtered, which is
// why it goes first.
void UiContext::DropDeadReferences()
{
    ClearPointerStates();
    // An entry whose widget is gone stays in the list with a null pointer: the pointer's later
    // release is still found, but it clicks nothing.
    for (Press& press : _presses) {
        if (!StillUsable(press.Pressed)) {
            press.Pressed = nullptr;
        }
        if (!StillUsable(press.Scroll)) {
            press.Scroll = nullptr;
            press.Dragging = false;
        }
    }
    if (!StillUsable(_hovered)) {
        _hovered = nullptr;
    }
    if (!StillUsable(_focused)) {
        _focused = nullptr;
    }
    std::erase_if(_remembered, [](const auto& entry) { return !StillUsable(entry.second); });
    // The canvas is tested for destruction only, so one that is merely inactive stays recorded
    // together with its focus centre.
    if (_focusCanvas != nullptr && _focusCanvas->IsDestroyed()) {
        _focusCanvas = nullptr;
        _hasFocusCentre = false;
    }
}

// Two fingers on one button make two presses but one flagged entry. When one finger lifts, the
// button stays pressed, because the search below still finds the other press.
void UiContext::RefreshPointerStates()
{
    ClearPointerStates();
    auto flag = [this](Selectable* selectable) {
        if (selectable != nullptr && std::find(_flagged.begin(), _flagged.end(), selectable) == _flagged.end()) {
            _flagged.push_back(selectable);
        }
    };
    flag(_hovered);
    for (const Press& press : _presses) {
        flag(press.Pressed);
    }
    for (Selectable* selectable : _flagged) {
        const bool pressed = std::any_of(_presses.begin(), _presses.end(),
                                         [selectable](const Press& press) { return press.Pressed == selectable; });
        selectable->SetPointerState(selectable == _hovered, pressed);
    }
}

// Maps the point to a fraction of the slider's rectangle. With a left edge at 100 and a width of
// 200, a point at x 150 gives 0.25, or 0.75 for RightToLeft. The fraction is not clamped here: x
// 350 gives 1.25.
void UiContext::DragSlider(Slider& slider, glm::vec2 screenPoint)
{
    const Canvas* canvas = slider.OwnerCanvas();
    if (canvas == nullptr) {
        return;
    }
    const UiRect rect = slider.CanvasRect();
    const glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
    const bool horizontal = slider.Direction == SliderDirection::LeftToRight || slider.Direction == SliderDirection::RightToLeft;
    const int axis = horizontal ? 0 : 1;
    // An empty rectangle has no fraction to compute and would divide by zero, so the value stays
    // as it was.
    if (rect.Size[axis] <= 0.0f) {
        return;
    }
    float t = (point[axis] - rect.Position[axis]) / rect.Size[axis];
    if (slider.Direction == SliderDirection::RightToLeft || slider.Direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    slider.SetNormalizedValue(t);
}

bool UiContext::PointerDown(int pointerId, glm::vec2 screenPoint)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::PointerDown, {}, pointerId, screenPoint});
    _focusVisible = false;
    const UiRaycastHit hit = Raycast(screenPoint);
    std::erase_if(_presses, [pointerId](const Press& press) { return press.PointerId == pointerId; });
    if (hit.Target == nullptr) {
        RefreshPointerStates();
        return false;
    }
    // The entry is stored even when the hit has no handler, so a press on the bare background of a
    // list can still become a scroll.
    _presses.push_back({pointerId, hit.Handler, hit.Scroll, screenPoint, false});
    // A slider takes its value at the press itself, without waiting for a move.
    if (hit.Handler != nullptr && hit.Handler->Kind() == WidgetKind::Slider) {
        DragSlider(static_cast<Slider&>(*hit.Handler), screenPoint);
    }
    // Only the mouse sets the hover; a finger leaves it alone.
    if (pointerId == MousePointerId) {
        _hovered = hit.Handler;
    }
    RefreshPointerStates();
    return true;
}

void UiContext::PointerMove(int pointerId, glm::vec2 screenPoint)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::PointerMove, {}, pointerId, screenPoint});
    if (pointerId == MousePointerId) {
        // The player took the mouse: its hover is the highlight now, not the keys' focus.
        if (_hasMousePoint && glm::length(screenPoint - _lastMousePoint) > MouseHidesFocusPixels) {
            _focusVisible = false;
        }
        // Stored on every mouse move, so the check above measures one step and not the total
        // travel. The first move has nothing to compare with and only records its point.
        _lastMousePoint = screenPoint;
        _hasMousePoint = true;
        HoverAt(screenPoint);
    }
    Press* press = FindPress(pointerId);
    if (press == nullptr) {
        return;
    }
    const bool sliding = press->Pressed != nullptr && press->Pressed->Kind() == WidgetKind::Slider;
    // A pressed slider keeps the pointer for itself, so a slider inside a scroll view never starts
    // a scroll.
    if (sliding) {
        DragSlider(static_cast<Slider&>(*press->Pressed), screenPoint);
    } else if (press->Scroll != nullptr && !press->Dragging &&
               glm::length(screenPoint - press->Start) > DragThresholdPixels) {
        // Past the threshold the press becomes a scroll: the button under it will not click.
        press->Dragging = true;
        press->Pressed = nullptr;
        // The drag begins at the press point, and the Drag call below follows at once with the
        // current point, so the view is also given the travel made before the threshold.
        press->Scroll->BeginDrag(press->Scroll->OwnerCanvas()->ScreenToCanvas(press->Start));
    }
    if (press->Dragging && press->Scroll != nullptr) {
        press->Scroll->Drag(press->Scroll->OwnerCanvas()->ScreenToCanvas(screenPoint));
    }
    RefreshPointerStates();
}

bool UiContext::PointerUp(int pointerId, glm::vec2 screenPoint)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::PointerUp, {}, pointerId, screenPoint});
    Press* found = FindPress(pointerId);
    if (found == nullptr) {
        return false;
    }
    // Copied because the erase invalidates the found pointer. Erasing before the click also means
    // that code run by the click no longer sees this press.
    const Press press = *found;
    std::erase_if(_presses, [pointerId](const Press& p) { return p.PointerId == pointerId; });
    if (press.Dragging && press.Scroll != nullptr) {
        press.Scroll->EndDrag();
    }
    bool clicked = false;
    // Sliding off a button before the release cancels its click. A slider can match here too, but
    // it has no click, so the result stays false.
    if (press.Pressed != nullptr && FindInteractableAt(screenPoint) == press.Pressed) {
        if (press.Pressed->Kind() == WidgetKind::Button) {
            clicked = static_cast<Button*>(press.Pressed)->Click();
        } else if (press.Pressed->Kind() == WidgetKind::Toggle) {
            clicked = static_cast<Toggle*>(press.Pressed)->Click();
        }
    }
    // The click may have changed the tree (a widget destroyed, a screen hidden).
    DropDeadReferences();
    RefreshPointerStates();
    return clicked;
}

void UiContext::CancelPointers()
{
    const Hearing hearing(*this, {UiInputEvent::Kind::CancelPointers});
    // Drags are ended while their entries still exist; no press is clicked.
    for (const Press& press : _presses) {
        if (press.Dragging && press.Scroll != nullptr) {
            press.Scroll->EndDrag();
        }
    }
    _presses.clear();
    _hovered = nullptr;
    RefreshPointerStates();
}

void UiContext::HoverAt(glm::vec2 screenPoint)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::HoverAt, {}, 0, screenPoint});
    _hovered = FindInteractableAt(screenPoint);
    RefreshPointerStates();
}

void UiContext::ClearHover()
{
    const Hearing hearing(*this, {UiInputEvent::Kind::ClearHover});
    _hovered = nullptr;
    RefreshPointerStates();
}

// The result tells whether a scroll view was under the point, not whether its content moved.
// Infinite or NaN notches are refused before they can reach the view's offset.
bool UiContext::Scroll(glm::vec2 screenPoint, glm::vec2 notches)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::Scroll, {}, 0, screenPoint, notches});
    ScrollView* scroll = Raycast(screenPoint).Scroll;
    if (scroll == nullptr || !std::isfinite(notches.x) || !std::isfinite(notches.y)) {
        return false;
    }
    scroll->Scroll(notches);
    return true;
}

} // namespace Engine
