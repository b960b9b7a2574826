#pragma once

#include <string>
#include <string_view>

namespace Zelvorin::Vostremar {

// How the run's figures read on the HUD and on the lose screen, and the English texts of the
// in-run screens.
namespace SessionFormat {

// A run clock as minutes and seconds of the hour, two digits each ("02:05"); whole hours are
// not shown and a fraction of a second is dropped. Negative or non-finite input reads 00:00.
[[nodiscard]] std::string Clock(float seconds);
// Money followed by a dollar sign ("250$").
[[nodiscard]] std::string Money(int money);
// A float rounded to a whole number, halves away from zero ("124" for 123.7).
[[nodiscard]] std::string Whole(float value);

// The text shown for a localization key of the in-run screens. Until the game ships its
// localization table this is the English text; an unknown key is shown as itself.
[[nodiscard]] std::string Text(std::string_view key);

} // namespace SessionFormat

} // namespace Zelvorin::Vostremar
