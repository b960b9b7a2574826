#pragma once

namespace Zelvorin::Vostremar {

class EnemyCatalogue;
struct SceneBuild;

// The main menu (scene 0): the start screen, the start weapon screen with its preview stage,
// the settings and music credits windows, and the catalogue's enemies walking behind the
// stage. Add after the profile and audio parts.
void AddMenuObjects(SceneBuild& build, const EnemyCatalogue& enemies);
// The settings window of a run (scene 1), opened from the pause screen. Add after the session
// part, whose pause screen asks for it.
void AddRunSettingsObjects(SceneBuild& build);
// The permanent-upgrade shop (scene 2). Add after the profile and audio parts.
void AddShopObjects(SceneBuild& build);

} // namespace Zelvorin::Vostremar
