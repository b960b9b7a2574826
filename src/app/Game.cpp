#include "app/Game.h"

#include "app/EngineServices.h"

#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameScenes.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace Vostremar::App {

namespace {

std::atomic<bool> g_stopRequested {false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

constexpr double HeadlessStepSeconds = 1.0 / 60.0;

int RunHeadless(Engine::Runtime& runtime, const Options& options)
{
    const auto limit = options.FrameLimit();
    for (std::int64_t frame = 0; !limit || frame < *limit; ++frame) {
        if (g_stopRequested)
            break;
        runtime.Frame(HeadlessStepSeconds);
    }
    return 0;
}

} // namespace

int RunGame(const Options& options)
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    Engine::Random::Game().Seed(options.Seed);

    EngineServices services(options);
    Engine::Runtime runtime;
    services.Attach(runtime);
    Zelvorin::Vostremar::RegisterGameScenes(runtime);
    if (!runtime.LoadSceneNow(options.StartScene()))
        return 1;
    if (!options.Headless) {
        std::fputs("vostremar: the window is not available in this build yet; run with --headless\n", stderr);
        return 1;
    }
    return RunHeadless(runtime, options);
}

} // namespace Vostremar::App
