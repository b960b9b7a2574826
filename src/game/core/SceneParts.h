#pragma once

namespace Engine {
class Runtime;
class Scene;
} // namespace Engine

namespace Zelvorin::Vostremar {

// What the builders of one scene's parts share. Each part creates its objects (not yet born)
// and sets their authored fields; a later part finds the objects of an earlier one by type
// with Scene::FindFirst. The runtime births the whole scene together once every part is done.
struct SceneBuild {
    Engine::Runtime& Runtime;
    Engine::Scene& Scene;
};

// The parts of the game scene, in the order GameScenes builds them. Each lives in the folder
// of its subsystem.
void AddCoreObjects(SceneBuild& build);    // core: managers of the run (session, speed, layers, ...)
void AddAudioObjects(SceneBuild& build);   // audio: music and sound managers
void AddPlayerObjects(SceneBuild& build);  // player: the character, its weapon mount, camera rig
void AddEnemyObjects(SceneBuild& build);   // enemies: the wave manager and enemy templates
void AddItemObjects(SceneBuild& build);    // items: the level item spawner and the upgrades
void AddDrawingObjects(SceneBuild& build); // drawing: the particle renderers' looks
void AddServiceObjects(SceneBuild& build); // services: sign-in, leaderboards, achievements

} // namespace Zelvorin::Vostremar
