#pragma once

#include "app/StressScenario.h"

#include <atomic>
#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Vostremar::App {

// Runs `--stress N --frames F` on a loaded game scene: the scenario, a warm-up, then F measured
// frames, and prints one JSON line with the figures. A stop request (SIGTERM, SIGINT) set in
// `stop` ends the run after the current frame, with the figures of the frames measured so far.
// Returns the exit code.
int RunStress(Engine::Runtime& runtime, const StressSettings& settings, const Zelvorin::Vostremar::EnemyCatalogue& enemies,
              std::int64_t frames, const std::atomic<bool>* stop = nullptr);

} // namespace Vostremar::App
