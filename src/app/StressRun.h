#pragma once

#include "app/StressScenario.h"

#include <atomic>
#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Vostremar::App {

// How a stress run measures.
struct StressMeasure {
    std::int64_t Frames = 600;
    // Writes the call stack of every allocation of the measured frames to stderr.
    bool TraceAllocations = false;
    // A stop request (SIGTERM, SIGINT) set here ends the run after the current frame, with the
    // figures of the frames measured so far.
    const std::atomic<bool>* Stop = nullptr;
};

// Runs `--stress N --frames F` on a loaded game scene: the scenario, a warm-up, then F measured
// frames, and prints one JSON line with the figures. Returns the exit code.
int RunStress(Engine::Runtime& runtime, const StressSettings& settings, const Zelvorin::Vostremar::EnemyCatalogue& enemies,
              const StressMeasure& measure);

} // namespace Vostremar::App
