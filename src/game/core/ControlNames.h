#pragma once

#include "engine/input/InputBinding.h"
#include "game/core/ControlBindings.h"

#include <string>

namespace Zelvorin::Vostremar {

// The name of a control as the player reads it, in the player's language: a key's cap ("W",
// "F5") or its localized name ("Space"), a mouse or gamepad button, a stick's direction; a
// dash for an empty slot.
[[nodiscard]] std::string BindingText(Engine::InputBinding binding);

// An action's name in the player's language ("Move up", "Fire", ...).
[[nodiscard]] std::string ActionText(ControlAction action);

} // namespace Zelvorin::Vostremar
