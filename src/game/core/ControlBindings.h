#pragma once

#include "engine/input/ActionMap.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace Engine {
class InputState;
class PreferenceStore;
class Runtime;
} // namespace Engine

namespace Zelvorin::Vostremar {

// What the player can bind: the four movement directions, fire, pause, and the key that
// switches the aim assist on and off during a run.
enum class ControlAction : std::uint8_t { MoveUp, MoveDown, MoveLeft, MoveRight, Fire, Pause, AimAssist, Count };

inline constexpr int ControlActionCount = static_cast<int>(ControlAction::Count);

// The player's bindings of the game's actions, kept in the profile as one integer per slot
// ("Bind<Action><slot>"). The defaults are the game's fixed controls of old: W A S D and the
// arrows, the left mouse button, Escape; the left stick, the right stick pushed past a third,
// Start and Back; and T or Y for the aim assist.
class ControlBindings {
public:
    // A stick binding counts as held above this squared push: the aim stick fires once pushed
    // past 0.33 of its range.
    static constexpr float StickThresholdSquared = 0.10890001f;

    ControlBindings();

    [[nodiscard]] Engine::ActionMap& Map() { return _map; }
    [[nodiscard]] const Engine::ActionMap& Map() const { return _map; }
    // The stem of an action's profile keys ("MoveUp", "Fire", ...).
    [[nodiscard]] static const char* Name(ControlAction action);

    // The movement from a device's bindings: x right minus left, y up minus down, each part
    // 0..1 (keys give -1, 0 or 1, sticks their push).
    [[nodiscard]] glm::vec2 Movement(const Engine::InputState& input, Engine::InputDevice device) const;
    [[nodiscard]] bool Held(const Engine::InputState& input, ControlAction action, Engine::InputDevice device) const;
    [[nodiscard]] bool Down(const Engine::InputState& input, ControlAction action, Engine::InputDevice device) const;
    // Pressed this frame on either device.
    [[nodiscard]] bool Pressed(const Engine::InputState& input, ControlAction action) const;

    // Reads every slot; an absent key keeps its default. An action with a stored value that is
    // not a binding of its slot's device goes back to all its defaults, with one warning for
    // all such actions, and the file as it was is kept aside by the store.
    void Load(const Engine::PreferenceStore& store);
    // Writes every slot (not flushed: the profile flushes once for all of its keys).
    void Save(Engine::PreferenceStore& store) const;

    // While the player picks a new binding, the readers of the bound actions and of the back
    // key stand aside, in every frame of the capture and in the frame it ends (the key that
    // ends it must not also pause the game or close a window).
    void BeginCapture();
    void EndCapture(std::int64_t frame);
    [[nodiscard]] bool IsCapturing(std::int64_t frame) const;

    // The bindings the game reads now: the loaded profile's, or the defaults without one.
    [[nodiscard]] static const ControlBindings& Current();

private:
    Engine::ActionMap _map;
    bool _capturing = false;
    std::int64_t _captureEndFrame = -1;
};

// The back key (Escape, a gamepad's Back or Start) went down this frame, and no binding is
// being chosen. False without an input service.
[[nodiscard]] bool BackKeyPressed(Engine::Runtime& runtime);
// A control bound to the action went down this frame, and no binding is being chosen.
[[nodiscard]] bool ActionPressed(Engine::Runtime& runtime, ControlAction action);

} // namespace Zelvorin::Vostremar
