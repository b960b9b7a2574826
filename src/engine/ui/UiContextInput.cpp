// Pointer routing keeps raw widget pointers between events. That is safe because destruction
// is deferred: Destroy() only marks a widget, and Update drops every stored pointer to a widget
// that is no longer active in its hierarchy before it frees anything.
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

bool StillUsable(const Widget* widget)
{
    if (widget == nullptr || !widget->ActiveInHierarchy()) {
        return false;
    }
    const Canvas* canvas = widget->OwnerCanvas();
    return canvas != nullptr && !canvas->IsDestroyed();
}

glm::vec2 DirectionVector(NavigationDirection direction)
{
    switch (direction) {
    case NavigationDirection::Up: return {0.0f, 1.0f};
    case NavigationDirection::Down: return {0.0f, -1.0f};
    case NavigationDirection::Left: return {-1.0f, 0.0f};
    case NavigationDirection::Right: return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

void CollectNavigable(Widget& widget, std::vector<Selectable*>& out)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed()) {
        return;
    }
    const WidgetKind kind = widget.Kind();
    if (kind == WidgetKind::Button || kind == WidgetKind::Toggle || kind == WidgetKind::Slider) {
        auto& selectable = static_cast<Selectable&>(widget);
        // Faded-out screens are not reachable, even while their buttons are still interactable.
        if (selectable.IsClickable() && selectable.GroupAlpha() > 0.0001f) {
            out.push_back(&selectable);
        }
    }
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        CollectNavigable(widget.Child(i), out);
    }
}

} // namespace

// Tells the observer of one input call from outside; calls made while it is being carried out
// (a move's hover) are part of it and not heard again.
class UiContext::Hearing {
public:
    Hearing(UiContext& ui, const UiInputEvent& event) : _ui(ui)
    {
        if (_ui._hearing++ == 0 && _ui._inputObserver)
            _ui._inputObserver(event);
    }
    ~Hearing() { --_ui._hearing; }
    Hearing(const Hearing&) = delete;
    Hearing& operator=(const Hearing&) = delete;

private:
    UiContext& _ui;
};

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
    case Kind::Count: break;
    }
}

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

void UiContext::DropDeadReferences()
{
    ClearPointerStates();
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
}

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
    const UiRaycastHit hit = Raycast(screenPoint);
    std::erase_if(_presses, [pointerId](const Press& press) { return press.PointerId == pointerId; });
    if (hit.Target == nullptr) {
        RefreshPointerStates();
        return false;
    }
    _presses.push_back({pointerId, hit.Handler, hit.Scroll, screenPoint, false});
    if (hit.Handler != nullptr && hit.Handler->Kind() == WidgetKind::Slider) {
        DragSlider(static_cast<Slider&>(*hit.Handler), screenPoint);
    }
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
        HoverAt(screenPoint);
    }
    Press* press = FindPress(pointerId);
    if (press == nullptr) {
        return;
    }
    const bool sliding = press->Pressed != nullptr && press->Pressed->Kind() == WidgetKind::Slider;
    if (sliding) {
        DragSlider(static_cast<Slider&>(*press->Pressed), screenPoint);
    } else if (press->Scroll != nullptr && !press->Dragging &&
               glm::length(screenPoint - press->Start) > DragThresholdPixels) {
        // Past the threshold the press becomes a scroll: the button under it will not click.
        press->Dragging = true;
        press->Pressed = nullptr;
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
    const Press press = *found;
    std::erase_if(_presses, [pointerId](const Press& p) { return p.PointerId == pointerId; });
    if (press.Dragging && press.Scroll != nullptr) {
        press.Scroll->EndDrag();
    }
    bool clicked = false;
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

std::vector<Selectable*> UiContext::NavigationCandidates() const
{
    std::vector<Selectable*> candidates;
    for (auto it = _canvases.rbegin(); it != _canvases.rend() && candidates.empty(); ++it) {
        if ((*it)->Enabled && !(*it)->IsDestroyed()) {
            CollectNavigable((*it)->Root(), candidates);
        }
    }
    return candidates;
}

bool UiContext::Navigate(NavigationDirection direction)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::Navigate, direction});
    const std::vector<Selectable*> candidates = NavigationCandidates();
    if (candidates.empty()) {
        return false;
    }
    const bool focusValid = std::find(candidates.begin(), candidates.end(), _focused) != candidates.end();
    if (!focusValid) {
        _focused = candidates.front();
        return true;
    }
    const glm::vec2 along = DirectionVector(direction);
    const glm::vec2 from = _focused->CanvasRect().Center();
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* candidate : candidates) {
        const glm::vec2 offset = candidate->CanvasRect().Center() - from;
        const float forward = glm::dot(offset, along);
        if (candidate == _focused || forward <= 0.5f) {
            continue;
        }
        // Straight ahead wins over diagonal neighbours.
        const float sideways = std::abs(offset.x * along.y - offset.y * along.x);
        const float score = forward + 2.0f * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best == nullptr) {
        return false;
    }
    _focused = best;
    return true;
}

bool UiContext::Submit()
{
    const Hearing hearing(*this, {UiInputEvent::Kind::Submit});
    if (!StillUsable(_focused)) {
        _focused = nullptr;
        return false;
    }
    bool done = false;
    if (_focused->Kind() == WidgetKind::Button) {
        done = static_cast<Button*>(_focused)->Click();
    } else if (_focused->Kind() == WidgetKind::Toggle) {
        done = static_cast<Toggle*>(_focused)->Click();
    }
    DropDeadReferences();
    RefreshPointerStates();
    return done;
}

} // namespace Engine
