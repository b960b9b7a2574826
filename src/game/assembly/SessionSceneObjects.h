#pragma once

namespace Zelvorin::Vostremar {

struct SceneBuild;

// The session part of the game scene: the HUD, the pause screen and its manager, the
// one-more-attempt offer, the lose screen with its panel, the advertisement spot and the
// back-key quit. Screens find the run's managers when authored, or when they start if those
// are built later. Without a UI service only the back-key listener is made.
void AddSessionObjects(SceneBuild& build);

// The full-screen advertisement spot alone (for scenes that show rewarded advertisements
// without the rest of the session part).
void AddAdSpotPanel(SceneBuild& build);

} // namespace Zelvorin::Vostremar
