#pragma once

#include <string>
#include <string_view>

namespace Zelvorin::Vostremar {

// The text shown for a localization key: the English text of the weapons' and upgrades' names
// and descriptions, "<key>" for a key it does not know (the key trimmed of blanks). Stands in
// for the localization table until one ships with the game; every menu text goes through it.
[[nodiscard]] std::string Localize(std::string_view key);

} // namespace Zelvorin::Vostremar
