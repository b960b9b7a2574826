#pragma once

#include "engine/input/InputBinding.h"
#include "game/core/ControlBindings.h"

#include <string>
#include <string_view>

namespace Zelvorin::Vostremar {

// The name of a control as the player reads it, in the player's language: a key's cap ("W",
// "F5") or its localized name ("Space"), a mouse or gamepad button, a stick's direction; a
// dash for an empty slot.
[[nodiscard]] std::string BindingText(Engine::InputBinding binding);

// An action's name in the player's language ("Move up", "Fire", ...).
[[nodiscard]] std::string ActionText(ControlAction action);

// The table's text for key with value put in for its {0} ("Fire: {0}" -> "Fire: Space").
[[nodiscard]] std::string LocalizeWith(std::string_view key, const std::string& value);

} // namespace Zelvorin::Vostremar
