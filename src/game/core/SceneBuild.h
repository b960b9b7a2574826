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

} // namespace Zelvorin::Vostremar
