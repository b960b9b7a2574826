#pragma once

namespace Zelvorin::Vostremar {

struct SceneBuild;

// The level-up choice screen of the game scene: its canvas above the HUD and below the pause
// screen, three cards and the apply button. Without a UI context nothing is made.
void AddChoiceScreenObjects(SceneBuild& build);

} // namespace Zelvorin::Vostremar
