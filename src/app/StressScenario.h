#pragma once

#include <atomic>

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Vostremar::App {

// Turns the game scene into a stress scene: N live enemies crowding the player (kinds mixed as
// the waves mix them, killed ones replaced), 10,000 gems on the ground out of reach, the
// player kept alive with a fast weapon in hand (the bot fires it), no waves and no level
// items of their own.
class StressScenario final : public Engine::Component {
public:
    static constexpr int GemCount = 10'000;
    int Enemies = 500;

protected:
    void Start() override;
    void Update() override;

private:
    void PrepareRun();
    void KeepEnemyCount();
    void KeepPlayerAlive();
    bool _prepared = false;
    std::vector<std::string> _mix;
    std::size_t _next = 0;
};

// Adds the stress scenario's director to a loaded game scene.
void AddStressScenario(Engine::Runtime& runtime, int enemies);

// Runs `--stress N --frames F` on a loaded game scene: a warm-up, then F measured frames,
// and prints one JSON line with the figures. A stop request (SIGTERM, SIGINT) set in `stop`
// ends the run after the current frame, with the figures of the frames measured so far.
// Returns the exit code.
int RunStress(Engine::Runtime& runtime, int enemies, std::int64_t frames, const std::atomic<bool>* stop = nullptr);

} // namespace Vostremar::App
