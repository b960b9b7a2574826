#pragma once

#include "app/StressScenario.h"

#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Vostremar::App {

// Runs `--stress N --frames F` on a loaded game scene: the scenario, a warm-up, then F measured
// frames, and prints one JSON line with the figures. Returns the exit code.
int RunStress(Engine::Runtime& runtime, const StressSettings& settings, std::int64_t frames);

} // namespace Vostremar::App
