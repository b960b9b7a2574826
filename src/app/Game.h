#pragma once

#include "app/Options.h"

namespace Vostremar::App {

// Builds the runtime, registers the scenes, and runs the headless or the windowed loop.
// Returns the process exit code.
int RunGame(const Options& options);

} // namespace Vostremar::App
