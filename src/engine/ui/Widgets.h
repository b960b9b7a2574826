#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace Engine {

// Fades and gates its whole subtree. A disabled group has no effect at all; an enabled one
// multiplies the alpha of everything below it, and its flags gate the buttons below it.
class CanvasGroup : public Widget {
public:
    explicit CanvasGroup(std::string name);

    bool Enabled = true;
    // False: the buttons below ignore presses and Click(), but still stop presses falling through.
    bool Interactable = true;
    // False: presses pass through the subtree as if it were not there.
    bool BlocksRaycasts = true;

    [[nodiscard]] float Alpha() const { return _alpha; }
    // Clamped to 0..1; a non-finite value is ignored.
    void SetAlpha(float alpha);

private:
    float _alpha = 1.0f;
};

// A coloured shape or a sprite, filling its rectangle; a raycast target by default.
class Image : public Widget {
public:
    explicit Image(std::string name);

    UiColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    Sprite Picture;
    // Corner radius in canvas units (ignored for a sprite); clamped to half the shorter side.
    float CornerRadius = 0.0f;
    // An outline drawn inside the edge; none when the thickness is 0.
    UiColor OutlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float OutlineThickness = 0.0f;
    // Draws a soft drop shadow below the shape, for panels and cards.
    bool Shadow = false;
    // Draws the shape as the circle inscribed in the rectangle (a dot, a level mark).
    bool Circle = false;
};

// A text label. Not a raycast target by default, so labels never swallow presses.
class Text : public Widget {
public:
    explicit Text(std::string name);

    // UTF-8.
    std::string Value;
    // One glyph of the icon font (UTF-8), drawn instead of Value when the presenter has that
    // font; Value is then the fall-back shown without it (and what tests read).
    std::string Icon;
    UiColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    // Height of a line in canvas units.
    float FontSize = 32.0f;
    TextAlignment Alignment = TextAlignment::Center;
    // Breaks lines at the rectangle's width.
    bool WordWrap = false;
    // A one-unit dark shadow that keeps light text readable over the scene.
    bool Shadow = true;
    // A dark rim this many canvas units wide around every letter (0: none), for big titles
    // drawn straight over a moving scene.
    float Outline = 0.0f;
    UiColor OutlineColor{0.0f, 0.0f, 0.0f, 0.85f};
};

// The interactive widgets: the interactable flag, the visual state and the colour tints.
class Selectable : public Widget {
public:
    Selectable(std::string name, WidgetKind kind);

    bool Interactable = true;
    // Tints multiplied into the widget's colour for each visual state.
    UiColor NormalTint{1.0f, 1.0f, 1.0f, 1.0f};
    UiColor HighlightedTint{1.08f, 1.08f, 1.08f, 1.0f};
    UiColor PressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    UiColor DisabledTint{0.62f, 0.62f, 0.62f, 0.55f};
    // Keyboard and gamepad focus can land here. False keeps a widget out of the menus' focus
    // (a HUD button the movement keys must never reach) while pointers still press it.
    bool Navigable = true;
    // Takes the focus first when its canvas becomes the one the keys move in; without such a
    // widget the focus starts on the top-left one.
    bool FirstFocus = false;

    // Interactable itself, active in the hierarchy, on an enabled canvas, and every enclosing
    // enabled canvas group interactable. This decides the look (normal or disabled).
    [[nodiscard]] bool IsInteractableInHierarchy() const;
    // Interactable in the hierarchy and every enclosing enabled canvas group blocking raycasts:
    // whether a press or Click() reaches it.
    [[nodiscard]] bool IsClickable() const { return IsInteractableInHierarchy() && GroupsBlockRaycasts(); }
    // The tint of the current visual state.
    [[nodiscard]] UiColor CurrentTint() const;

    [[nodiscard]] bool IsHovered() const { return _hovered; }
    [[nodiscard]] bool IsPressed() const { return _pressed; }
    // Pointer state, kept by UiContext.
    void SetPointerState(bool hovered, bool pressed)
    {
        _hovered = hovered;
        _pressed = pressed;
    }

private:
    bool _hovered = false;
    bool _pressed = false;
};

// A button: a rounded background (or a sprite) with a click notification.
class Button : public Selectable {
public:
    explicit Button(std::string name);

    UiColor Color{0.20f, 0.45f, 0.85f, 1.0f};
    Sprite Picture;
    float CornerRadius = 16.0f;
    bool Shadow = true;
    UiEvent<> OnClick;

    // Raises OnClick when IsClickable(); returns whether it did.
    bool Click();
};

// An on/off switch drawn as a rounded box with a filled mark; clicking flips it.
class Toggle : public Selectable {
public:
    explicit Toggle(std::string name);

    UiColor BackgroundColor{0.16f, 0.18f, 0.22f, 1.0f};
    UiColor CheckColor{0.35f, 0.80f, 0.45f, 1.0f};
    float CornerRadius = 8.0f;
    UiEvent<bool> OnValueChanged;

    [[nodiscard]] bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn) { _isOn = isOn; }
    // Flips the value when IsClickable(); returns whether it did.
    bool Click();

private:
    bool _isOn = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing Value between MinValue and MaxValue. Display-only by default (not interactable,
// not a raycast target), as the game's bars are; set both to let the player drag it.
class Slider : public Selectable {
public:
    explicit Slider(std::string name);

    UiColor BackgroundColor{0.08f, 0.09f, 0.11f, 0.85f};
    UiColor FillColor{0.85f, 0.25f, 0.25f, 1.0f};
    float CornerRadius = 8.0f;
    SliderDirection Direction = SliderDirection::LeftToRight;
    // How far one key or d-pad press along the bar moves the value; 0 means a tenth of the
    // range (one step for whole numbers).
    float NavigationStep = 0.0f;
    UiEvent<float> OnValueChanged;

    [[nodiscard]] float Value() const { return _value; }
    [[nodiscard]] float MinValue() const { return _min; }
    [[nodiscard]] float MaxValue() const { return _max; }
    [[nodiscard]] bool WholeNumbers() const { return _wholeNumbers; }
    // The value is kept within the range (and rounded when WholeNumbers); non-finite input is
    // ignored. Changing the range re-clamps the value. Raises OnValueChanged on a change.
    void SetValue(float value);
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    void SetWholeNumbers(bool wholeNumbers);
    // 0..1 along the range; 0 when the range is empty.
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

private:
    [[nodiscard]] float Constrain(float value) const;
    void Apply(float value);

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
};

enum class LayoutAlignment { Start, Center, End };

// Stacks its active children along one axis (vertical: top to bottom; horizontal: left to
// right), each child keeping its own size along the axis. Applied by UiContext::Update.
class LayoutGroup : public Widget {
public:
    LayoutGroup(std::string name, UiAxis axis);

    UiAxis Axis;
    float Spacing = 8.0f;
    // Left, right, top, bottom, in canvas units.
    glm::vec4 Padding{0.0f, 0.0f, 0.0f, 0.0f};
    // Placement on the cross axis (start is left for a column, top for a row).
    LayoutAlignment CrossAlignment = LayoutAlignment::Center;
    // Children fill the cross axis (less the padding) instead of keeping their size.
    bool StretchCross = false;
    // The group's own size along the axis follows its content (for scroll view content).
    bool FitContent = false;

    // Places the children now; UiContext::Update calls it every frame.
    void ApplyLayout();
};

} // namespace Engine
