#include "app/Game.h"

#include "app/EngineServices.h"
#include "app/WindowLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "game/core/GameScenes.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

namespace Vostremar::App {

namespace {

std::atomic<bool> g_stopRequested {false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

constexpr double HeadlessStepSeconds = 1.0 / 60.0;

// The drawing side of a headless run: a renderer that only counts what it would draw.
struct HeadlessDrawing {
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
};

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

    // Declared in this order so that the runtime, and every scene object with it, goes first.
    EngineServices services(options);
    std::unique_ptr<HeadlessDrawing> headless;
    WindowSession window;
    Engine::Runtime runtime;
    services.Attach(runtime);
    if (options.Headless) {
        headless = std::make_unique<HeadlessDrawing>();
        runtime.SetService(&headless->Graphics);
        runtime.Draw = [&headless] { headless->Graphics.Draw(); };
    } else if (!window.Open(services, runtime)) {
        return 1;
    }

    Zelvorin::Vostremar::RegisterGameScenes(runtime);
    if (!runtime.LoadSceneNow(options.StartScene()))
        return 1;
    return options.Headless ? RunHeadless(runtime, options) : window.Run(runtime, options, g_stopRequested);
}

} // namespace Vostremar::App
