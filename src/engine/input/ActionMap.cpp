/*
 * Keeps a table of bindings per action beside the defaults it started from, and answers how far an
 * action is pushed, whether it is held and whether it was just pressed. Rebind edits one slot and
 * swaps to keep a control unique, while Assign checks one action's row by itself, so
 * RemoveDuplicates has to follow a series of Assign calls. The readers share EachSlot, which walks
 * one device's slots and hands each binding to the functions of InputBinding.
 */
#include "engine/input/ActionMap.h"

#include "engine/input/InputState.h"

#include <algorithm>
#include <cassert>

namespace Engine {

// Members are built in declaration order, so _defaults must stay declared before _bindings, which
// copies it. The two tables keep the same length from then on.
ActionMap::ActionMap(std::vector<Slots> defaults, float stickThresholdSquared)
    : _defaults(std::move(defaults)), _bindings(_defaults), _stickThresholdSquared(stickThresholdSquared)
{
#ifndef NDEBUG
    for (const Slots& slots : _defaults)
        for (int slot = 0; slot < SlotCount; ++slot)
            assert((slots[slot].IsNone() || (slots[slot].IsValid() && slots[slot].Device() == SlotDevice(slot))) &&
                   "a default binding belongs to its slot's device");
#endif
}

// Does no range check: a slot past the last still reads as Gamepad, so callers check the slot
// first.
InputDevice ActionMap::SlotDevice(int slot) { return slot < SlotsPerDevice ? InputDevice::KeyboardMouse : InputDevice::Gamepad; }

int ActionMap::FirstSlot(InputDevice device) { return device == InputDevice::KeyboardMouse ? 0 : SlotsPerDevice; }

// One check serves both tables, as they have the same length.
bool ActionMap::Exists(int action, int slot) const
{
    return action >= 0 && action < ActionCount() && slot >= 0 && slot < SlotCount;
}

InputBinding ActionMap::Binding(int action, int slot) const { return Exists(action, slot) ? _bindings[action][slot] : InputBinding {}; }

InputBinding ActionMap::DefaultBinding(int action, int slot) const
{
    return Exists(action, slot) ? _defaults[action][slot] : InputBinding {};
}

std::optional<ActionMap::Place> ActionMap::Find(InputBinding binding) const
{
    if (binding.IsNone())
        return std::nullopt;
    for (int action = 0; action < ActionCount(); ++action)
        for (int slot = 0; slot < SlotCount; ++slot)
            if (_bindings[action][slot] == binding)
                return Place {action, slot};
    return std::nullopt;
}

ActionMap::Rebound ActionMap::Rebind(int action, int slot, InputBinding binding)
{
    if (!Exists(action, slot) || !binding.IsValid() || binding.Device() != SlotDevice(slot))
        return {};
    InputBinding& target = _bindings[action][slot];
    // Without this return, Find could come back with this very slot and report a swap with itself.
    if (target == binding)
        return {true, std::nullopt};
    const std::optional<Place> holder = Find(binding);
    // The old binding moves out before target is overwritten. If this slot holds W and another
    // holds E, rebinding to E leaves W in the other; an empty slot passes on None.
    if (holder)
        _bindings[holder->Action][holder->Slot] = target;
    target = binding;
    return {true, holder};
}

bool ActionMap::Assign(int action, const Slots& slots)
{
    if (action < 0 || action >= ActionCount())
        return false;
    // The whole row is checked before any of it is written, so a refusal leaves the old row
    // intact.
    for (int slot = 0; slot < SlotCount; ++slot) {
        const InputBinding binding = slots[slot];
        if (!binding.IsNone() && (!binding.IsValid() || binding.Device() != SlotDevice(slot)))
            return false;
    }
    _bindings[action] = slots;
    return true;
}

bool ActionMap::RemoveDuplicates()
{
    bool changed = false;
    // Bindings kept so far, in scan order, so the earliest slot keeps a contested control.
    std::vector<InputBinding> seen;
    const auto taken = [&seen](InputBinding binding) {
        return !binding.IsNone() && std::find(seen.begin(), seen.end(), binding) != seen.end();
    };
    for (int action = 0; action < ActionCount(); ++action)
        for (int slot = 0; slot < SlotCount; ++slot) {
            InputBinding& binding = _bindings[action][slot];
            // With defaults W, S, D and stored bindings D, D, S in three successive actions, the
            // first keeps D, the second falls back to S, and the third finds both S and its
            // default D taken and ends as None.
            if (taken(binding)) {
                const InputBinding fallback = _defaults[action][slot];
                // The default may still be claimed by a slot further on; that slot then falls back in turn.
                binding = taken(fallback) ? InputBinding {} : fallback;
                changed = true;
            }
            if (!binding.IsNone())
                seen.push_back(binding);
        }
    return changed;
}

template <class Reading>
void ActionMap::EachSlot(int action, InputDevice device, Reading&& reading) const
{
    if (action < 0 || action >= ActionCount())
        return;
    const int first = FirstSlot(device);
    for (int slot = first; slot < first + SlotsPerDevice; ++slot)
        reading(_bindings[action][slot]);
}

float ActionMap::Value(const InputState& input, int action, InputDevice device) const
{
    float value = 0.0f;
    // Takes the maximum, not the sum, so two held keys still give 1; with nothing bound the result
    // stays 0.
    EachSlot(action, device, [&](InputBinding binding) { value = std::max(value, BindingValue(input, binding)); });
    return value;
}

bool ActionMap::Held(const InputState& input, int action, InputDevice device) const
{
    bool held = false;
    EachSlot(action, device, [&](InputBinding binding) { held = held || BindingHeld(input, binding, _stickThresholdSquared); });
    return held;
}

bool ActionMap::Held(const InputState& input, int action) const
{
    return Held(input, action, InputDevice::KeyboardMouse) || Held(input, action, InputDevice::Gamepad);
}

bool ActionMap::Down(const InputState& input, int action, InputDevice device) const
{
    bool down = false;
    // Each binding is judged alone, so pressing the alternate while the main one is held counts as
    // a new press.
    EachSlot(action, device, [&](InputBinding binding) { down = down || BindingDown(input, binding, _stickThresholdSquared); });
    return down;
}

bool ActionMap::Down(const InputState& input, int action) const
{
    return Down(input, action, InputDevice::KeyboardMouse) || Down(input, action, InputDevice::Gamepad);
}

} // namespace Engine
