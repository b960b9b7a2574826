/*
 * Ties the game's actions to keyboard, mouse and gamepad inputs and answers whether an action is
 * in use. One action map holds four slots per action, filled with defaults and then by Load from
 * the stored preferences; the movement, held and pressed queries all read it. While a new binding
 * is being captured, the free functions at the end report no press, so the input being bound does
 * not also trigger something. They read the profile's bindings, or the defaults when no profile is
 * loaded.
 */
#include "game/core/ControlBindings.h"

#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameData.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

namespace {

using Engine::ActionMap;
using Engine::GamepadButton;
using Engine::InputBinding;
using Engine::InputDevice;
using Engine::Joystick;
using Engine::Key;
using Kind = InputBinding::Kind;

// Indexed by the action's number. The names are also part of the preference keys, so renaming one
// leaves bindings saved under the old name unread.
constexpr std::array<const char*, ControlActionCount> Names {"MoveUp", "MoveDown", "MoveLeft", "MoveRight",
                                                             "Fire", "Pause", "AimAssist"};

// Slots 0 and 1 take keyboard or mouse inputs, 2 and 3 the gamepad. The slot number is part of the
// stored key, so this order must stay.
ActionMap::Slots Slots(InputBinding keyboard, InputBinding alternate, InputBinding pad, InputBinding padAlternate)
{
    return {keyboard, alternate, pad, padAlternate};
}

std::vector<ActionMap::Slots> Defaults()
{
    const InputBinding none;
    std::vector<ActionMap::Slots> defaults(ControlActionCount);
    const auto set = [&defaults](ControlAction action, ActionMap::Slots slots) { defaults[static_cast<int>(action)] = slots; };
    set(ControlAction::MoveUp, Slots(InputBinding::Of(Key::W), InputBinding::Of(Key::Up),
                                     InputBinding::Stick(Joystick::Left, Kind::StickUp), none));
    set(ControlAction::MoveDown, Slots(InputBinding::Of(Key::S), InputBinding::Of(Key::Down),
                                       InputBinding::Stick(Joystick::Left, Kind::StickDown), none));
    set(ControlAction::MoveLeft, Slots(InputBinding::Of(Key::A), InputBinding::Of(Key::Left),
                                       InputBinding::Stick(Joystick::Left, Kind::StickLeft), none));
    set(ControlAction::MoveRight, Slots(InputBinding::Of(Key::D), InputBinding::Of(Key::Right),
                                        InputBinding::Stick(Joystick::Left, Kind::StickRight), none));
    set(ControlAction::Fire, Slots(InputBinding::Of(Engine::MouseButton::Left), none,
                                   InputBinding::StickPush(Joystick::Right), none));
    set(ControlAction::Pause, Slots(InputBinding::Of(Key::Escape), none, InputBinding::Of(GamepadButton::Start),
                                    InputBinding::Of(GamepadButton::Back)));
    set(ControlAction::AimAssist, Slots(InputBinding::Of(Key::T), none, InputBinding::Of(GamepadButton::Y), none));
    return defaults;
}

// The second slot of MoveUp, for example, is stored under "BindMoveUp1".
std::string SlotKey(int action, int slot) { return fmt::format("Bind{}{}", Names[action], slot); }

} // namespace

ControlBindings::ControlBindings() : _map(Defaults(), StickThresholdSquared) {}

const char* ControlBindings::Name(ControlAction action)
{
    // A number outside the table gives an empty string instead of a read past its end.
    const int index = static_cast<int>(action);
    return index >= 0 && index < ControlActionCount ? Names[index] : "";
}

glm::vec2 ControlBindings::Movement(const Engine::InputState& input, InputDevice device) const
{
    const auto value = [&](ControlAction action) { return _map.Value(input, static_cast<int>(action), device); };
    // Opposite directions cancel out. The result is not normalised: right and up both at 1 give
    // (1, 1), about 1.41 long.
    return {value(ControlAction::MoveRight) - value(ControlAction::MoveLeft),
            value(ControlAction::MoveUp) - value(ControlAction::MoveDown)};
}

bool ControlBindings::Held(const Engine::InputState& input, ControlAction action, InputDevice device) const
{
    return _map.Held(input, static_cast<int>(action), device);
}

bool ControlBindings::Down(const Engine::InputState& input, ControlAction action, InputDevice device) const
{
    return _map.Down(input, static_cast<int>(action), device);
}

bool ControlBindings::Pressed(const Engine::InputState& input, ControlAction action) const
{
    return _map.Down(input, static_cast<int>(action));
}

void ControlBindings::Load(const Engine::PreferenceStore& store)
{
    // An action whose stored slots are unreadable is never assigned below, so it keeps the
    // defaults set here. Bindings from an earlier Load do not linger either.
    _map.ResetToDefaults();
    std::vector<std::string> mended;
    for (int action = 0; action < ControlActionCount; ++action) {
        ActionMap::Slots slots {};
        bool readable = true;
        for (int slot = 0; slot < ActionMap::SlotCount; ++slot) {
            // Used when the key is absent, so a slot that was never saved takes its default and
            // does not count as damage.
            const int fallback = _map.DefaultBinding(action, slot).ToStored();
            const auto binding = InputBinding::FromStored(store.GetInt(SlotKey(action, slot), fallback));
            // One unreadable slot rejects the whole action. The empty binding that fills its place
            // is then never assigned.
            readable = readable && binding.has_value();
            slots[slot] = binding.value_or(InputBinding {});
        }
        if (!readable || !_map.Assign(action, slots))
            mended.emplace_back(Names[action]);
    }
    // Has to wait until every action is set, because a stored binding may clash with the default
    // that another action kept.
    if (_map.RemoveDuplicates())
        mended.emplace_back("a control bound twice");
    if (mended.empty())
        return;
    // Called before the warning, because the message names the copy when there is one.
    const auto copy = store.NoteDamage();
    Engine::Log::Warn("Control bindings that could not be used went back to their defaults: {}{}", fmt::join(mended, ", "),
                      copy.empty() ? std::string() : " (the file as it was is kept as " + copy.string() + ")");
}

void ControlBindings::Save(Engine::PreferenceStore& store) const
{
    // Defaults and empty slots are written as well, so the next Load finds a stored value for each
    // slot.
    for (int action = 0; action < ControlActionCount; ++action)
        for (int slot = 0; slot < ActionMap::SlotCount; ++slot)
            store.SetInt(SlotKey(action, slot), _map.Binding(action, slot).ToStored());
}

void ControlBindings::BeginCapture() { _capturing = true; }

void ControlBindings::EndCapture(std::int64_t frame)
{
    _capturing = false;
    _captureEndFrame = frame;
}

// A capture ended in frame 120 still counts during frame 120 and no longer in frame 121, whichever
// order the callers run in.
bool ControlBindings::IsCapturing(std::int64_t frame) const { return _capturing || frame == _captureEndFrame; }

const ControlBindings& ControlBindings::Current()
{
    // Built at the first call and kept, so the returned reference stays valid. The profile's
    // bindings live only as long as the profile, so fetch them anew for each use.
    static const ControlBindings defaults;
    return GameData::Instance ? GameData::Instance->Controls : defaults;
}

bool BackKeyPressed(Engine::Runtime& runtime)
{
    const auto* input = runtime.GetService<Engine::InputState>();
    // The back key is read straight from the input state, so rebinding Pause does not change it.
    // Without an input service the answer is false.
    return input && !ControlBindings::Current().IsCapturing(runtime.GetTime().FrameCount()) && input->BackPressed();
}

bool ActionPressed(Engine::Runtime& runtime, ControlAction action)
{
    const auto* input = runtime.GetService<Engine::InputState>();
    const ControlBindings& bindings = ControlBindings::Current();
    // Unlike the back key, this follows the player's own bindings.
    return input && !bindings.IsCapturing(runtime.GetTime().FrameCount()) && bindings.Pressed(*input, action);
}

} // namespace Zelvorin::Vostremar
