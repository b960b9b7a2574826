#pragma once

namespace Zelvorin::Vostremar {

struct SceneBuild;

// The level-up choice screen of the game scene: its canvas above the HUD and below the pause
// screen, three cards and the apply button. Also hands the text table to the player link, so
// the HUD messages of the item systems are localized. Without a UI context only the link is set.
void AddChoiceScreenObjects(SceneBuild& build);

} // namespace Zelvorin::Vostremar
