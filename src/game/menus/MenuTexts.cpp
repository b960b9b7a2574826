/*
 * Passes each menu text key on unchanged to the foundation's localization lookup.
 */
#include "game/menus/MenuTexts.h"

#include "foundation/Localization/Localization.h"

namespace Zelvorin::Vostremar {

std::string Localize(std::string_view key) { return Localization::Localize(key); }

} // namespace Zelvorin::Vostremar
