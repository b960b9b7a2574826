#pragma once

namespace Engine {
class Scene;
namespace Ecs {
class Injector;
}
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameData;

// The few things the session and the audio managers need of the player's profile, in one
// place. A missing profile (a scene without one) reads as "music and sounds on" and counts
// nothing.
namespace ProfileLink {

// The profile registered with a system list, or null.
[[nodiscard]] GameData* Injected(const Engine::Ecs::Injector& injector);
// The most recently loaded profile (GameData::Instance), or null.
[[nodiscard]] GameData* Current();
// The first profile of a scene, or null.
[[nodiscard]] GameData* FindIn(const Engine::Scene& scene);

[[nodiscard]] bool MusicEnabled(const GameData* profile);
[[nodiscard]] bool SoundsEnabled(const GameData* profile);
// One more run started.
void CountSessionStart(GameData* profile);

} // namespace ProfileLink

} // namespace Zelvorin::Vostremar
