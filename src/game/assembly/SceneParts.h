#pragma once

#include "game/core/SceneBuild.h"

namespace Zelvorin::Vostremar {

// The parts of the scenes, in the order GameScenes builds them, one file each.
void AddProfileObjects(SceneBuild& build); // core: the profile, upgrades and weapons (every scene)
void AddCoreObjects(SceneBuild& build);    // core: managers of the run (session, speed, layers, ...)
void AddAudioObjects(SceneBuild& build);   // audio: music and sound managers
void AddPlayerObjects(SceneBuild& build);  // player: the character, its weapon mount, camera rig
void AddEnemyObjects(SceneBuild& build);   // enemies: the wave manager and enemy templates
void AddItemObjects(SceneBuild& build);    // items: the level item spawner and the upgrades
void AddDrawingObjects(SceneBuild& build); // drawing: the particle renderers' looks
void AddServiceObjects(SceneBuild& build); // services: sign-in, leaderboards, achievements

} // namespace Zelvorin::Vostremar
