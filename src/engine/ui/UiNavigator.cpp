// The navigator reads edges and held states rather than counting frames, so a press and release
// between two frames still moves the focus once, and a held key repeats at the same pace
// whatever the frame rate. The stick has its own latch with two thresholds, so a stick resting
// near the press threshold does not flicker between pressed and released.
#include "engine/ui/UiNavigator.h"

#include "engine/input/InputState.h"
#include "engine/ui/UiContext.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

struct DirectionInput {
    NavigationDirection Direction;
    Key Arrow;
    GamepadButton Pad;
};

constexpr std::array<DirectionInput, 4> Directions{{
    {NavigationDirection::Up, Key::Up, GamepadButton::DPadUp},
    {NavigationDirection::Down, Key::Down, GamepadButton::DPadDown},
    {NavigationDirection::Left, Key::Left, GamepadButton::DPadLeft},
    {NavigationDirection::Right, Key::Right, GamepadButton::DPadRight},
}};

float AlongDirection(glm::vec2 stick, NavigationDirection direction)
{
    switch (direction) {
    case NavigationDirection::Up: return stick.y;
    case NavigationDirection::Down: return -stick.y;
    case NavigationDirection::Left: return -stick.x;
    case NavigationDirection::Right: return stick.x;
    }
    return 0.0f;
}

bool DirectionHeld(const InputState& input, const DirectionInput& entry)
{
    return input.KeyHeld(entry.Arrow) || input.PadButtonHeld(entry.Pad);
}

// Whether this frame has anything for the menus: a new press, or the direction being repeated.
// Keys held to walk the character count only at their press, so a run costs no UI walk.
bool AnyMenuInput(const InputState& input, bool stickChanged, std::optional<NavigationDirection> held,
                  std::optional<NavigationDirection> stick)
{
    if (stickChanged || input.KeyDown(Key::Enter) || input.PadButtonDown(GamepadButton::A) ||
        input.PadButtonDown(GamepadButton::B)) {
        return true;
    }
    for (const DirectionInput& entry : Directions) {
        if (input.KeyDown(entry.Arrow) || input.PadButtonDown(entry.Pad)) {
            return true;
        }
        if (held == entry.Direction && (DirectionHeld(input, entry) || stick == entry.Direction)) {
            return true;
        }
    }
    return false;
}

// A press of the back key, as the screens read it (unless Escape is held already).
void TapBackKey(InputState& input)
{
    if (!input.KeyHeld(Key::Escape)) {
        input.PressKey(Key::Escape);
        input.ReleaseKey(Key::Escape);
    }
}

} // namespace

std::optional<NavigationDirection> UiNavigator::StickDirection(const InputState& input) const
{
    const glm::vec2 stick = input.JoystickDirection(Joystick::Left);
    if (_stick && AlongDirection(stick, *_stick) >= StickRelease) {
        return _stick;
    }
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < StickPress) {
        return std::nullopt;
    }
    if (std::abs(stick.x) > std::abs(stick.y)) {
        return stick.x > 0.0f ? NavigationDirection::Right : NavigationDirection::Left;
    }
    return stick.y > 0.0f ? NavigationDirection::Up : NavigationDirection::Down;
}

void UiNavigator::Repeat(UiContext& ui, bool held, float deltaSeconds)
{
    if (!_held || !held) {
        _held.reset();
        return;
    }
    _heldSeconds += deltaSeconds;
    if (_heldSeconds >= _nextRepeatSeconds) {
        // One step per frame at most: a long frame does not fling the focus across the menu.
        (void)ui.Navigate(*_held);
        _nextRepeatSeconds = std::max(_nextRepeatSeconds + RepeatIntervalSeconds, _heldSeconds);
    }
}

void UiNavigator::Step(InputState& input, UiContext& ui, float unscaledDeltaSeconds)
{
    const float dt = std::isfinite(unscaledDeltaSeconds) ? std::max(unscaledDeltaSeconds, 0.0f) : 0.0f;
    // The game waits for a control to bind: every press is the game's.
    if (ui.CapturingInput()) {
        _held.reset();
        _stick = StickDirection(input);
        return;
    }
    const std::optional<NavigationDirection> was = _stick;
    _stick = StickDirection(input);
    // Outside the menus (or without a menu key this frame) the UI is not even looked at.
    if (!AnyMenuInput(input, _stick != was, _held, _stick) || !ui.HasNavigableWidgets()) {
        _held.reset();
        return;
    }
    std::optional<NavigationDirection> pressed;
    bool heldNow = false;
    for (const DirectionInput& entry : Directions) {
        const bool stickPressed = _stick == entry.Direction && was != entry.Direction;
        if (input.KeyDown(entry.Arrow) || input.PadButtonDown(entry.Pad) || stickPressed) {
            pressed = entry.Direction;
        }
        if (_held == entry.Direction) {
            heldNow = DirectionHeld(input, entry) || _stick == entry.Direction;
        }
    }
    if (pressed) {
        // A move that went nowhere (the end of a column) leaves the press to the screen, which
        // may scroll a list that has nothing to focus.
        if (ui.Navigate(*pressed)) {
            for (const DirectionInput& entry : Directions) {
                input.ConsumeKeyDown(entry.Arrow);
                input.ConsumePadButtonDown(entry.Pad);
            }
        }
        _held = pressed;
        _heldSeconds = 0.0f;
        _nextRepeatSeconds = RepeatDelaySeconds;
    } else {
        Repeat(ui, heldNow, dt);
    }
    if ((input.KeyDown(Key::Enter) || input.PadButtonDown(GamepadButton::A)) && ui.Submit()) {
        input.ConsumeKeyDown(Key::Enter);
        input.ConsumePadButtonDown(GamepadButton::A);
    }
    if (input.PadButtonDown(GamepadButton::B)) {
        input.ConsumePadButtonDown(GamepadButton::B);
        TapBackKey(input);
    }
}

} // namespace Engine
