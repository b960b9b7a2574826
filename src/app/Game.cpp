#include "app/Game.h"

#include "app/BotPlayer.h"
#include "app/EngineServices.h"
#include "app/StressScenario.h"
#include "app/WindowLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "foundation/Content/ContentFile.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/core/GameContent.h"
#include "game/core/GameScenes.h"
#include "game/core/RunSummary.h"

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

// Runs fixed frames until the limit, a stop signal or the run's lose screen, then
// prints the run's figures as the last line.
int RunHeadless(Engine::Runtime& runtime, const Options& options)
{
    const auto limit = options.FrameLimit();
    std::int64_t frames = 0;
    while ((!limit || frames < *limit) && !g_stopRequested) {
        runtime.Frame(HeadlessStepSeconds);
        ++frames;
        if (Zelvorin::Vostremar::RunIsOver(runtime))
            break;
    }
    const auto summary = Zelvorin::Vostremar::SummarizeRun(runtime, options.Seed, frames);
    std::printf("%s\n", Zelvorin::Vostremar::ToJson(summary).c_str());
    std::fflush(stdout);
    return 0;
}

} // namespace

int RunGame(const Options& options)
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    Engine::Random::Game().Seed(options.Seed);

    // A broken content file stops the game here, before any window opens.
    Zelvorin::Vostremar::GameContent content;
    if (!options.ContentDir.empty())
        Zelvorin::UseContentFolder(options.ContentDir);
    try {
        content = Zelvorin::Vostremar::LoadGameContent(Zelvorin::ContentFolder());
    } catch (const Zelvorin::ContentError& error) {
        std::fprintf(stderr, "vostremar: a content file is broken: %s\n", error.what());
        return 1;
    }

    // Declared in this order so that the runtime, and every scene object with it, goes first.
    EngineServices services(options);
    Zelvorin::LocalizationManager::UsePlatform(&services.GetPlatform());
    std::unique_ptr<HeadlessDrawing> headless;
    WindowSession window;
    Engine::Runtime runtime;
    services.Attach(runtime);
    Zelvorin::Vostremar::ProvideGameContent(runtime, content);
    if (options.Headless) {
        headless = std::make_unique<HeadlessDrawing>();
        runtime.SetService(&headless->Graphics);
        runtime.Draw = [&headless, &runtime] { headless->Graphics.Draw(runtime.GetTime().DeltaTime()); };
    } else if (!window.Open(services, runtime)) {
        return 1;
    }

    std::unique_ptr<BotPlayer> bot;
    if (options.Bot || options.Stress) {
        BotSettings settings;
        settings.AcceptOneMoreAttempt = !options.BotDeclines;
        settings.UseSticks = options.Mobile;
        settings.StandAndFire = options.HoldFire;
        bot = std::make_unique<BotPlayer>(*runtime.GetService<Engine::Graphics>(), services.Ui(), settings);
        services.SetInputSource(bot.get());
    }

    Zelvorin::Vostremar::RegisterGameScenes(runtime);
    if (!runtime.LoadSceneNow(options.Stress ? 1 : options.StartScene()))
        return 1;
    if (options.Stress && options.Headless)
        return RunStress(runtime, *options.Stress, options.FrameLimit().value_or(600));
    if (options.Stress)
        AddStressScenario(runtime, *options.Stress);
    return options.Headless ? RunHeadless(runtime, options) : window.Run(runtime, options, g_stopRequested);
}

} // namespace Vostremar::App
