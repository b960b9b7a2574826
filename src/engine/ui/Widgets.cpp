/*
 * Sets the construction defaults of the widgets and implements the parts that carry state: click
 * gating, value changes and stacking. Button and Toggle clicks pass the IsClickable gate before
 * they raise an event. Slider setters for value, range and rounding all end in Apply, which
 * constrains the value and notifies only on a real change. LayoutGroup writes straight into its
 * children's anchors, pivots and positions, and into their sizes when stretching.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CanvasGroup::CanvasGroup(std::string name) : Widget(std::move(name), WidgetKind::CanvasGroup)
{
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    SizeDelta = {0.0f, 0.0f};
}

void CanvasGroup::SetAlpha(float alpha)
{
    // std::clamp hands NaN back unchanged because its comparisons are false, so the range limit
    // alone would let NaN into _alpha.
    if (std::isfinite(alpha)) {
        _alpha = std::clamp(alpha, 0.0f, 1.0f);
    }
}

Image::Image(std::string name) : Widget(std::move(name), WidgetKind::Image)
{
    RaycastTarget = true;
}

Text::Text(std::string name) : Widget(std::move(name), WidgetKind::Text)
{
    SizeDelta = {320.0f, 48.0f};
}

Selectable::Selectable(std::string name, WidgetKind kind) : Widget(std::move(name), kind)
{
    RaycastTarget = true;
}

bool Selectable::IsInteractableInHierarchy() const
{
    const Canvas* canvas = OwnerCanvas();
    return Interactable && canvas != nullptr && canvas->Enabled && ActiveInHierarchy() &&
           GroupsInteractable();
}

UiColor Selectable::CurrentTint() const
{
    // The order of the tests is the precedence: disabled hides pressed, and pressed hides hovered.
    if (!IsInteractableInHierarchy()) {
        return DisabledTint;
    }
    if (_pressed) {
        return PressedTint;
    }
    return _hovered ? HighlightedTint : NormalTint;
}

Button::Button(std::string name) : Selectable(std::move(name), WidgetKind::Button)
{
    SizeDelta = {320.0f, 96.0f};
}

bool Button::Click()
{
    if (!IsClickable()) {
        return false;
    }
    OnClick.Invoke();
    return true;
}

Toggle::Toggle(std::string name) : Selectable(std::move(name), WidgetKind::Toggle)
{
    SizeDelta = {48.0f, 48.0f};
}

void Toggle::SetIsOn(bool isOn)
{
    if (_isOn == isOn) {
        return;
    }
    // Stored before the event so that a listener reading IsOn() sees the new value, and one that
    // sets the same value again returns early instead of recursing.
    _isOn = isOn;
    OnValueChanged.Invoke(_isOn);
}

bool Toggle::Click()
{
    if (!IsClickable()) {
        return false;
    }
    SetIsOn(!_isOn);
    return true;
}

Slider::Slider(std::string name) : Selectable(std::move(name), WidgetKind::Slider)
{
    // The Selectable constructor has already switched RaycastTarget on, so a display-only bar must
    // undo it here.
    Interactable = false;
    RaycastTarget = false;
    SizeDelta = {256.0f, 28.0f};
}

float Slider::Constrain(float value) const
{
    // The bounds may be crossed while a range is being changed, and std::clamp needs low <= high.
    // With _max still 1, a minimum of 5 gives the range 1..5.
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    value = std::clamp(value, low, high);
    // Rounding after the clamp cannot leave the range, because the bounds are whole too once the
    // setters have rounded them.
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Apply(float value)
{
    const float constrained = Constrain(value);
    if (constrained == _value) {
        return;
    }
    _value = constrained;
    OnValueChanged.Invoke(_value);
}

void Slider::SetValue(float value)
{
    if (std::isfinite(value)) {
        Apply(value);
    }
}

void Slider::SetMinValue(float minValue)
{
    if (std::isfinite(minValue)) {
        _min = _wholeNumbers ? std::round(minValue) : minValue;
        Apply(_value);
    }
}

void Slider::SetMaxValue(float maxValue)
{
    if (std::isfinite(maxValue)) {
        _max = _wholeNumbers ? std::round(maxValue) : maxValue;
        Apply(_value);
    }
}

void Slider::SetWholeNumbers(bool wholeNumbers)
{
    // Set first, since the two setters below read it to round the bounds. Switching it off does
    // not bring back fractions already rounded away.
    _wholeNumbers = wholeNumbers;
    SetMinValue(_min);
    SetMaxValue(_max);
}

float Slider::NormalizedValue() const
{
    // The span keeps its sign, so a reversed range still measures from _min: with _min 10, _max 0
    // and value 4, -6 / -10 gives 0.6.
    const float span = _max - _min;
    if (std::abs(span) <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((_value - _min) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    if (std::isfinite(normalized)) {
        Apply(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
    }
}

LayoutGroup::LayoutGroup(std::string name, UiAxis axis) : Widget(std::move(name), WidgetKind::Layout), Axis(axis) {}

void LayoutGroup::ApplyLayout()
{
    const bool vertical = Axis == UiAxis::Vertical;
    const int along = vertical ? 1 : 0;
    const int across = vertical ? 0 : 1;
    // Cross fraction from the start edge: 0 left or top, 1 right or bottom.
    const float fraction = CrossAlignment == LayoutAlignment::Start ? 0.0f
                           : CrossAlignment == LayoutAlignment::Center ? 0.5f
                                                                      : 1.0f;
    const float padStart = vertical ? Padding.x : Padding.z;
    const float padEnd = vertical ? Padding.y : Padding.w;
    const float leadPadding = vertical ? Padding.z : Padding.x;
    const float trailPadding = vertical ? Padding.w : Padding.y;

    float cursor = leadPadding;
    int placed = 0;
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        Widget& child = Child(i);
        // Skipped children move neither the cursor nor the count, so they leave no gap.
        if (!child.ActiveSelf() || child.IsDestroyed()) {
            continue;
        }
        // The along-axis edge: the top for a column, the left for a row.
        child.AnchorMin[along] = child.AnchorMax[along] = vertical ? 1.0f : 0.0f;
        child.Pivot[along] = vertical ? 1.0f : 0.0f;
        // Y grows upwards, so a column steps down with negative positions: lead padding 10,
        // heights of 50 and spacing 8 put the tops at -10 and -68.
        child.AnchoredPosition[along] = vertical ? -cursor : cursor;
        // Across: a column measures from the left (anchor 0), a row from the top (anchor 1).
        const float anchor = vertical ? fraction : 1.0f - fraction;
        const float sign = vertical ? 1.0f : -1.0f;
        if (StretchCross) {
            child.AnchorMin[across] = 0.0f;
            child.AnchorMax[across] = 1.0f;
            child.Pivot[across] = 0.5f;
            // With stretched anchors the size delta is relative to the group, so it takes off both
            // paddings. Paddings 20 and 10 give -30, and the shift of 5 in a column restores the
            // uneven insets.
            child.SizeDelta[across] = -(padStart + padEnd);
            child.AnchoredPosition[across] = sign * (padStart - padEnd) * 0.5f;
        } else {
            child.AnchorMin[across] = child.AnchorMax[across] = anchor;
            child.Pivot[across] = anchor;
            // Start uses only padStart, End only padEnd pointing inwards, and Center half their
            // difference.
            child.AnchoredPosition[across] = sign * (padStart * (1.0f - fraction) - padEnd * fraction);
        }
        cursor += child.SizeDelta[along] + Spacing;
        ++placed;
    }
    if (FitContent) {
        // The cursor has one Spacing too many after the last child. Two children of 50, spacing 8
        // and padding 10 at both ends give 126 - 8 + 10 = 128.
        const float content = placed > 0 ? cursor - Spacing : cursor;
        SizeDelta[along] = content + trailPadding;
    }
}

} // namespace Engine
