#pragma once

#include "engine/ui/UiTypes.h"

#include <optional>

namespace Engine {

class InputState;
class UiContext;

// Drives the menus' focus from the frame's input, as a keyboard or gamepad player expects: the
// arrow keys, the d-pad and the left stick move the focus (repeating while held), Enter and A
// press the focused widget, and B goes back as the Escape key does (the screens answer Escape).
// It acts only while a menu is up (UiContext::HasNavigableWidgets), and takes the presses it
// used out of the frame's input, so that the game does not act on them as well (a press that
// moved or clicked nothing stays the screen's, to scroll a list with nothing to focus). While
// the UI captures input for a binding, it leaves every press alone.
//
// Called once per frame after the input source filled the state and before the game reads it.
// Its focus moves go through UiContext's heard calls, so a replay makes them again by itself.
class UiNavigator {
public:
    // Held this long, a direction starts repeating, once per interval.
    static constexpr float RepeatDelaySeconds = 0.4f;
    static constexpr float RepeatIntervalSeconds = 0.1f;
    // The left stick presses a direction past this along one axis, and lets go below the other.
    static constexpr float StickPress = 0.5f;
    static constexpr float StickRelease = 0.3f;

    void Step(InputState& input, UiContext& ui, float unscaledDeltaSeconds);

private:
    [[nodiscard]] std::optional<NavigationDirection> StickDirection(const InputState& input) const;
    void Repeat(UiContext& ui, bool held, float deltaSeconds);

    std::optional<NavigationDirection> _stick;
    std::optional<NavigationDirection> _held;
    float _heldSeconds = 0.0f;
    float _nextRepeatSeconds = RepeatDelaySeconds;
};

} // namespace Engine
