#pragma once

#include "game/core/GameSession.h"

#include <cstdint>
#include <string>

namespace Engine {
class Runtime;
}

namespace Zelvorin::Vostremar {

// The figures of a run as a headless run reports them when it ends.
struct RunSummary {
    std::uint64_t Seed = 0;
    std::int64_t Frames = 0;
    float RunSeconds = 0.0f; // the run clock
    std::string State = "Playing";
    int Level = 0;
    int Kills = 0;
    int Shots = 0;
    int Projectiles = 0;
    float Experience = 0.0f;
    int Money = 0;
    std::size_t EnemiesAlive = 0;
    std::size_t Entities = 0;
    GameSession::PickupCounts Pickups; // taken, by kind
    int WeaponChanges = 0;
    int HudMessages = 0;
    int LevelUps = 0;
    int Revives = 0;
};

// Reads the run record and the world of the loaded scene (zeros where there is none).
[[nodiscard]] RunSummary SummarizeRun(Engine::Runtime& runtime, std::uint64_t seed, std::int64_t frames);
// One line of JSON, the same bytes for the same figures.
[[nodiscard]] std::string ToJson(const RunSummary& summary);
// True once the run has reached its lose screen.
[[nodiscard]] bool RunIsOver(Engine::Runtime& runtime);
// True while the run's one-more-attempt offer is up, waiting for an answer.
[[nodiscard]] bool RunWaitsAtTheOffer(Engine::Runtime& runtime);

} // namespace Zelvorin::Vostremar
