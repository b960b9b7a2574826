// Keyboard and gamepad focus. The focus lives in one canvas at a time: the topmost one with a
// navigable widget, so a window over a screen keeps the keys to itself and closing it hands them
// back. Widgets of a screen that is fading count only once the screen is at least half shown:
// a closing window lets go of the focus in its first frames instead of holding it through its
// whole fade, and buttons still fading in are not pressed unseen.
//
// Where the focus starts when a canvas takes it: a widget the pointer hovers (when the keys
// reveal a hidden focus), the widget it had before a window covered it (when that window
// closed), the widget nearest to where the focus was (when the focused one went away within
// the same canvas, such as a buy button that can no longer be afforded), the canvas's FirstFocus
// widget, or the top-left one.
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Engine {
namespace {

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

bool IsSelectableKind(WidgetKind kind)
{
    return kind == WidgetKind::Button || kind == WidgetKind::Toggle || kind == WidgetKind::Slider;
}

// A canvas group that hides or gates its subtree for the focus.
bool GroupKeepsFocusOut(const Widget& widget)
{
    if (widget.Kind() != WidgetKind::CanvasGroup) {
        return false;
    }
    const auto& group = static_cast<const CanvasGroup&>(widget);
    return group.Enabled && (!group.Interactable || !group.BlocksRaycasts || group.Alpha() < UiContext::NavigableAlpha);
}

void CollectNavigable(Widget& widget, std::vector<Selectable*>& out)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed() || GroupKeepsFocusOut(widget)) {
        return;
    }
    if (IsSelectableKind(widget.Kind())) {
        auto& selectable = static_cast<Selectable&>(widget);
        if (selectable.Navigable && selectable.IsClickable() && selectable.GroupAlpha() >= UiContext::NavigableAlpha) {
            out.push_back(&selectable);
        }
    }
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        CollectNavigable(widget.Child(i), out);
    }
}

// Reading order: the higher top edge first, and within a row (tops closer than half the lower
// widget's height) the one further left.
bool ReadsBefore(const UiRect& a, const UiRect& b)
{
    const float row = 0.5f * std::min(a.Size.y, b.Size.y);
    if (std::abs(a.Max().y - b.Max().y) > row) {
        return a.Max().y > b.Max().y;
    }
    return a.Min().x < b.Min().x;
}

ScrollView* EnclosingScrollView(const Widget& widget)
{
    for (Widget* parent = widget.Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->Kind() == WidgetKind::ScrollView) {
            return static_cast<ScrollView*>(parent);
        }
    }
    return nullptr;
}

} // namespace

Canvas* UiContext::CollectCandidates() const
{
    _candidates.clear();
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (canvas.Enabled && !canvas.IsDestroyed()) {
            CollectNavigable(canvas.Root(), _candidates);
            if (!_candidates.empty()) {
                return &canvas;
            }
        }
    }
    return nullptr;
}

bool UiContext::IsCandidate(const Selectable* selectable) const
{
    return selectable != nullptr && std::find(_candidates.begin(), _candidates.end(), selectable) != _candidates.end();
}

bool UiContext::HasNavigableWidgets() const
{
    return CollectCandidates() != nullptr;
}

std::ptrdiff_t UiContext::DrawIndex(const Canvas* canvas) const
{
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        if (_canvases[i].get() == canvas) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

Selectable* UiContext::RememberedFocus(const Canvas* canvas) const
{
    for (const auto& [owner, widget] : _remembered) {
        if (owner == canvas) {
            return widget;
        }
    }
    return nullptr;
}

Selectable* UiContext::FirstFocusCandidate() const
{
    Selectable* first = nullptr;
    UiRect firstRect;
    for (const bool flagged : {true, false}) {
        for (Selectable* candidate : _candidates) {
            if (flagged && !candidate->FirstFocus) {
                continue;
            }
            const UiRect rect = candidate->CanvasRect();
            if (first == nullptr || ReadsBefore(rect, firstRect)) {
                first = candidate;
                firstRect = rect;
            }
        }
        if (first != nullptr) {
            return first;
        }
    }
    return nullptr;
}

UiContext::FocusPick UiContext::PickFocus(Canvas* scope, bool revealing) const
{
    if (revealing && IsCandidate(_hovered)) {
        return {_hovered, true};
    }
    const std::ptrdiff_t was = DrawIndex(_focusCanvas);
    if (was > DrawIndex(scope)) {
        // The canvas the focus was on closed (or went below): back to where this one had it.
        if (Selectable* remembered = RememberedFocus(scope); IsCandidate(remembered)) {
            return {remembered, true};
        }
    }
    if (_focusCanvas == scope && _hasFocusCentre) {
        Selectable* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (Selectable* candidate : _candidates) {
            const glm::vec2 offset = candidate->CanvasRect().Center() - _focusCentre;
            const float distance = glm::dot(offset, offset);
            if (distance < best) {
                best = distance;
                nearest = candidate;
            }
        }
        return {nearest, true};
    }
    return {FirstFocusCandidate(), false};
}

void UiContext::FocusOn(Selectable* selectable, bool settled)
{
    _focused = selectable;
    _focusSettled = settled;
    if (selectable == nullptr) {
        return;
    }
    _focusCanvas = selectable->OwnerCanvas();
    _focusCentre = selectable->CanvasRect().Center();
    _hasFocusCentre = true;
    const auto entry = std::find_if(_remembered.begin(), _remembered.end(),
                                    [this](const auto& remembered) { return remembered.first == _focusCanvas; });
    if (entry != _remembered.end()) {
        entry->second = selectable;
    } else {
        _remembered.emplace_back(_focusCanvas, selectable);
    }
    if (ScrollView* view = EnclosingScrollView(*selectable)) {
        view->ScrollIntoView(selectable->CanvasRect());
        // Where the widget is now, so that the next move starts from what the player sees.
        _focusCentre = selectable->CanvasRect().Center();
    }
}

bool UiContext::EnsureFocus(bool revealing)
{
    Canvas* scope = CollectCandidates();
    if (scope == nullptr) {
        _focused = nullptr;
        return false;
    }
    if (!IsCandidate(_focused) || (revealing && IsCandidate(_hovered))) {
        const FocusPick pick = PickFocus(scope, revealing);
        FocusOn(pick.Widget, pick.Settled);
    } else if (!_focusSettled && !_focused->FirstFocus) {
        // A screen that fills its list after it opened: the focus the rules gave it before
        // moves to the list's FirstFocus widget once there is one.
        Selectable* first = FirstFocusCandidate();
        if (first != nullptr && first->FirstFocus) {
            FocusOn(first, false);
        }
    }
    return true;
}

void UiContext::RefreshFocus()
{
    if (_focusVisible) {
        (void)EnsureFocus(false);
    }
}

void UiContext::SetFocused(Selectable* selectable)
{
    if (selectable == nullptr) {
        _focused = nullptr;
        return;
    }
    FocusOn(selectable, true);
}

void UiContext::HideFocus()
{
    _focusVisible = false;
}

bool UiContext::AdjustSlider(Slider& slider, NavigationDirection direction)
{
    const bool horizontal = slider.Direction == SliderDirection::LeftToRight || slider.Direction == SliderDirection::RightToLeft;
    const bool alongBar = horizontal == (direction == NavigationDirection::Left || direction == NavigationDirection::Right);
    if (!alongBar) {
        return false;
    }
    const bool towardsMax = direction == NavigationDirection::Right || direction == NavigationDirection::Up;
    const bool reversed = slider.Direction == SliderDirection::RightToLeft || slider.Direction == SliderDirection::TopToBottom;
    const float span = std::abs(slider.MaxValue() - slider.MinValue());
    float step = slider.NavigationStep > 0.0f && std::isfinite(slider.NavigationStep) ? slider.NavigationStep
                 : slider.WholeNumbers()                                             ? 1.0f
                                                                                     : span * 0.1f;
    step = std::max(step, slider.WholeNumbers() ? 1.0f : 0.0f);
    const float sign = (towardsMax != reversed) == (slider.MaxValue() >= slider.MinValue()) ? 1.0f : -1.0f;
    slider.SetValue(slider.Value() + sign * step);
    return true;
}

Selectable* UiContext::BestNeighbour(const UiRect& from, NavigationDirection direction) const
{
    const glm::vec2 along = DirectionVector(direction);
    const int axis = along.x != 0.0f ? 0 : 1;
    const int cross = 1 - axis;
    const float sign = along[axis];
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    bool bestInLane = false;
    for (Selectable* candidate : _candidates) {
        if (candidate == _focused) {
            continue;
        }
        const UiRect rect = candidate->CanvasRect();
        if ((rect.Center()[axis] - from.Center()[axis]) * sign <= 0.5f) {
            continue;
        }
        // The space between the two along the move, and beside it.
        const float gap = std::max(0.0f, sign > 0.0f ? rect.Min()[axis] - from.Max()[axis] : from.Min()[axis] - rect.Max()[axis]);
        const float crossGap = std::max({0.0f, rect.Min()[cross] - from.Max()[cross], from.Min()[cross] - rect.Max()[cross]});
        const float offCentre = std::abs(rect.Center()[cross] - from.Center()[cross]);
        // A widget in the same lane (overlapping across the move) beats any beside it, however
        // near: down a column of settings rows the next row's switch, never a slider further on
        // that happens to line up better.
        const bool inLane = crossGap <= 0.0f;
        const float score = inLane ? gap + 0.1f * offCentre : gap + 2.0f * crossGap + 0.1f * offCentre;
        if ((inLane && !bestInLane) || (inLane == bestInLane && score < bestScore)) {
            best = candidate;
            bestScore = score;
            bestInLane = inLane;
        }
    }
    return best;
}

std::optional<bool> UiContext::SettleFocus()
{
    // Rectangles as the player sees them now, whatever changed since the last layout.
    ApplyLayouts();
    if (!_focusVisible) {
        // A press on a focus the player cannot see only shows it: nothing moves or clicks unseen.
        _focusVisible = EnsureFocus(true);
        return _focusVisible;
    }
    Selectable* const before = _focused;
    if (!EnsureFocus(false) || _focused == nullptr) {
        return false;
    }
    if (_focused != before) {
        // The focused widget went away: the press lands the focus on this screen first.
        return true;
    }
    return std::nullopt;
}

bool UiContext::Navigate(NavigationDirection direction)
{
    const Hearing hearing(*this, {UiInputEvent::Kind::Navigate, direction});
    if (const std::optional<bool> settled = SettleFocus()) {
        return *settled;
    }
    if (_focused->Kind() == WidgetKind::Slider && AdjustSlider(static_cast<Slider&>(*_focused), direction)) {
        return true;
    }
    Selectable* best = BestNeighbour(_focused->CanvasRect(), direction);
    if (best == nullptr) {
        return false;
    }
    FocusOn(best, true);
    return true;
}

bool UiContext::Submit()
{
    const Hearing hearing(*this, {UiInputEvent::Kind::Submit});
    if (const std::optional<bool> settled = SettleFocus()) {
        return *settled;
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
