#pragma once

#include <string>
#include <string_view>

namespace Zelvorin::Vostremar {

// The text of a localization key in the player's language, from the game's localization table
// (content/localization.csv); "<key>" for a key the table does not have (the key trimmed of
// blanks), so a missing text shows on screen. Every menu text goes through it.
[[nodiscard]] std::string Localize(std::string_view key);

} // namespace Zelvorin::Vostremar
