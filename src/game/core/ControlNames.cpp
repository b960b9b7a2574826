/*
 * Turns bindings and actions into the words the player reads, mostly by choosing a table key and
 * handing it to Localization::Localize. BindingText screens out invalid bindings first, then lets
 * the binding's kind decide whether its Code is read as a key, a mouse button, a pad button or a
 * stick. Nothing is cached, so each call looks its text up again.
 */
#include "game/core/ControlNames.h"

#include "foundation/Localization/Localization.h"

#include <array>

namespace Zelvorin::Vostremar {

namespace {

using Engine::GamepadButton;
using Engine::InputBinding;
using Engine::Key;
using Kind = InputBinding::Kind;

// The table keys of the keys that have a word on them, by key.
const char* NamedKeyTextKey(Key key)
{
    switch (key) {
    case Key::Escape: return "key_escape";
    case Key::Enter: return "key_enter";
    case Key::Space: return "key_space";
    case Key::Tab: return "key_tab";
    case Key::Backspace: return "key_backspace";
    case Key::LeftShift: return "key_left_shift";
    case Key::RightShift: return "key_right_shift";
    case Key::LeftControl: return "key_left_ctrl";
    case Key::RightControl: return "key_right_ctrl";
    case Key::Left: return "key_left";
    case Key::Right: return "key_right";
    case Key::Up: return "key_up";
    case Key::Down: return "key_down";
    default: return nullptr;
    }
}

std::string KeyText(Key key)
{
    // A key with a cap shows it as it is, with no table lookup; only a key without one goes on to
    // the named keys, and "?" is left for a key that has neither.
    if (const auto cap = Engine::KeyCap(key))
        return *cap;
    const char* textKey = NamedKeyTextKey(key);
    return textKey ? Localization::Localize(textKey) : std::string("?");
}

std::string PadButtonText(GamepadButton button)
{
    // Indexed by the button's own value, so the order must follow GamepadButton. The first four
    // entries stay null because Faces answers for 0 to 3 before this table is read; index 4 gives
    // "pad_back".
    static constexpr std::array<const char*, Engine::GamepadButtonCount> TextKeys {
        nullptr, nullptr, nullptr, nullptr, "pad_back", "pad_guide", "pad_start", "pad_left_stick_click",
        "pad_right_stick_click", "pad_lb", "pad_rb", "pad_dpad_up", "pad_dpad_down", "pad_dpad_left", "pad_dpad_right",
        "pad_lt", "pad_rt"};
    // The face buttons carry their letters on every pad.
    static constexpr std::array<const char*, 4> Faces {"A", "B", "X", "Y"};
    const auto index = static_cast<std::size_t>(button);
    if (index < Faces.size())
        return Faces[index];
    return index < TextKeys.size() ? Localization::Localize(TextKeys[index]) : std::string("?");
}

std::string StickText(Kind what, Engine::Joystick stick)
{
    const bool left = stick == Engine::Joystick::Left;
    switch (what) {
    case Kind::StickUp: return Localization::Localize(left ? "stick_left_up" : "stick_right_up");
    case Kind::StickDown: return Localization::Localize(left ? "stick_left_down" : "stick_right_down");
    case Kind::StickLeft: return Localization::Localize(left ? "stick_left_left" : "stick_right_left");
    case Kind::StickRight: return Localization::Localize(left ? "stick_left_right" : "stick_right_right");
    // Any kind other than the four directions ends here and reads as the stick being pushed.
    default: return Localization::Localize(left ? "stick_left_pushed" : "stick_right_pushed");
    }
}

} // namespace

std::string BindingText(InputBinding binding)
{
    // Has to come first: the code below casts Code to enums and indexes the mouse table with it,
    // with no range check of its own.
    if (!binding.IsValid())
        return Localization::Localize("controls_unbound");
    switch (binding.What) {
    case Kind::Key: return KeyText(static_cast<Key>(binding.Code));
    case Kind::Mouse: {
        static constexpr std::array<const char*, Engine::MouseButtonCount> TextKeys {"mouse_left", "mouse_right", "mouse_middle"};
        return Localization::Localize(TextKeys[binding.Code]);
    }
    case Kind::PadButton: return PadButtonText(static_cast<GamepadButton>(binding.Code));
    default: return StickText(binding.What, static_cast<Engine::Joystick>(binding.Code));
    }
}

std::string ActionText(ControlAction action)
{
    // In the order of ControlAction, since the action's value is the index: Fire is 4 and reads
    // "action_fire".
    static constexpr std::array<const char*, ControlActionCount> TextKeys {
        "action_move_up", "action_move_down", "action_move_left", "action_move_right",
        "action_fire", "action_pause", "action_aim_assist"};
    const auto index = static_cast<std::size_t>(action);
    // Count itself, 7, is past the end and gives an empty string.
    return index < TextKeys.size() ? Localization::Localize(TextKeys[index]) : std::string();
}

std::string LocalizeWith(std::string_view key, const std::string& value)
{
    std::string text = Localization::Localize(key);
    // Only the first {0} is filled, and 3 is the length of that mark. A text without it comes back
    // unchanged and value is not shown.
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

} // namespace Zelvorin::Vostremar
