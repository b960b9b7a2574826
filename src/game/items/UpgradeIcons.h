#pragma once

#include "engine/ui/UiTypes.h"

#include <string>
#include <string_view>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Zelvorin::Vostremar {

// How an upgrade's icon name is drawn on a card: a coloured disc with a short symbol. The game
// ships no picture files, so every icon is made of these two.
struct UpgradeIconLook {
    Engine::UiColor Color {0.45f, 0.48f, 0.55f, 1.0f};
    std::string Glyph = "?";
};

// The look of an icon name of upgrades.toml ("upgrade_health"); an unknown name gets a grey
// disc with a question mark.
[[nodiscard]] UpgradeIconLook LookOfUpgradeIcon(std::string_view icon);

// Paints the disc and the symbol of an icon (either may be null).
void ShowUpgradeIcon(std::string_view icon, Engine::Image* disc, Engine::Text* glyph);

} // namespace Zelvorin::Vostremar
