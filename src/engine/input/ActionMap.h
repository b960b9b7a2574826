#pragma once

#include "engine/input/InputBinding.h"

#include <array>
#include <optional>
#include <vector>

namespace Engine {

class InputState;

// The game's actions (each an index the game names) bound to controls. Every action has four
// slots: two for the keyboard and mouse (a main and an alternate binding), then two for the
// gamepad. Readers ask for an action, not for a key, so the player can move any binding.
//
// A control is bound to one slot at most: binding it elsewhere swaps the two slots, so no
// control is ever dropped from the map by a rebind.
class ActionMap {
public:
    static constexpr int SlotsPerDevice = 2;
    static constexpr int SlotCount = 2 * SlotsPerDevice;
    using Slots = std::array<InputBinding, SlotCount>;

    // A slot and the action it belongs to.
    struct Place {
        int Action = 0;
        int Slot = 0;
        friend bool operator==(const Place&, const Place&) = default;
    };

    // What a rebind did: refused (a binding of the other device, or a slot that does not
    // exist), done, and, when the control had been bound elsewhere, the slot it came from
    // (which now holds the rebound slot's old binding).
    struct Rebound {
        bool Accepted = false;
        std::optional<Place> SwappedWith;
    };

    // defaults[action] are the action's starting bindings, keyboard and mouse slots first; the
    // map starts on them. A stick binding counts as held once its squared push is above
    // stickThresholdSquared.
    ActionMap(std::vector<Slots> defaults, float stickThresholdSquared);

    [[nodiscard]] int ActionCount() const { return static_cast<int>(_bindings.size()); }
    // The device a slot takes: slots 0 and 1 the keyboard and mouse, 2 and 3 the gamepad.
    [[nodiscard]] static InputDevice SlotDevice(int slot);
    // The first slot of a device (FirstSlot(device) + 1 is its alternate).
    [[nodiscard]] static int FirstSlot(InputDevice device);

    // None for an action or slot that does not exist.
    [[nodiscard]] InputBinding Binding(int action, int slot) const;
    [[nodiscard]] InputBinding DefaultBinding(int action, int slot) const;
    // The slot holding the binding, or nullopt (always nullopt for None).
    [[nodiscard]] std::optional<Place> Find(InputBinding binding) const;

    // Binds the slot, swapping with the slot that held the control before (see Rebound).
    // Binding a slot to the control it holds changes nothing and is accepted.
    Rebound Rebind(int action, int slot, InputBinding binding);
    // Sets all of an action's slots (loading a stored map); false, with nothing changed, when a
    // binding is not valid or not of its slot's device. Call RemoveDuplicates after the last.
    bool Assign(int action, const Slots& slots);
    // Leaves each control in one slot: a later copy goes back to its slot's default, or to
    // None when the default is taken as well. Returns whether anything changed.
    bool RemoveDuplicates();
    void ResetToDefaults() { _bindings = _defaults; }
    [[nodiscard]] bool IsDefault() const { return _bindings == _defaults; }

    // The strongest push among the action's bindings on the device, 0..1.
    [[nodiscard]] float Value(const InputState& input, int action, InputDevice device) const;
    // Any of the action's bindings on the device (or on either) held.
    [[nodiscard]] bool Held(const InputState& input, int action, InputDevice device) const;
    [[nodiscard]] bool Held(const InputState& input, int action) const;
    // Any of the action's bindings on the device (or on either) pressed this frame.
    [[nodiscard]] bool Down(const InputState& input, int action, InputDevice device) const;
    [[nodiscard]] bool Down(const InputState& input, int action) const;

    [[nodiscard]] float StickThresholdSquared() const { return _stickThresholdSquared; }

private:
    [[nodiscard]] bool Exists(int action, int slot) const;
    // Calls reading(binding) for each of the action's slots on the device (none for an
    // action that does not exist).
    template <class Reading>
    void EachSlot(int action, InputDevice device, Reading&& reading) const;

    std::vector<Slots> _defaults;
    std::vector<Slots> _bindings;
    float _stickThresholdSquared;
};

} // namespace Engine
