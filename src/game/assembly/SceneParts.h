#pragma once

#include "game/core/SceneBuild.h"

namespace Zelvorin::Vostremar {

struct GameContent;
struct ItemContent;
struct LayerSettings;
struct WaveSchedule;

// The parts of the scenes, in the order GameScenes builds them, one file each. A part that
// builds from authored content is handed the part of the content it reads.
void AddProfileObjects(SceneBuild& build, const GameContent& content); // core: the profile, upgrades and weapons (every scene)
void AddCoreObjects(SceneBuild& build, const LayerSettings& layers);   // core: managers of the run (session, speed, layers, ...)
void AddAudioObjects(SceneBuild& build);                               // audio: music and sound managers
void AddPlayerObjects(SceneBuild& build, const GameContent& content);  // player: the character, its weapon mount, camera rig
void AddEnemyObjects(SceneBuild& build, const WaveSchedule& waves);    // enemies: the wave manager and enemy templates
void AddItemObjects(SceneBuild& build, const ItemContent& items);      // items: the level item spawner and the upgrades
void AddDrawingObjects(SceneBuild& build); // drawing: the particle renderers' looks
void AddServiceObjects(SceneBuild& build); // services: sign-in, leaderboards, achievements

} // namespace Zelvorin::Vostremar
