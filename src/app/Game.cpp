#include "app/Game.h"

#include "app/BotPlayer.h"
#include "app/EngineServices.h"
#include "app/GameAssembly.h"
#include "app/StressRun.h"
#include "app/WindowLoop.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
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
        // Without a bot and without a limit nothing can ever answer the offer: the run would
        // spin at full speed for ever, so it ends there as at the lose screen.
        if (!limit && !options.Bot && Zelvorin::Vostremar::RunWaitsAtTheOffer(runtime)) {
            std::fprintf(stderr, "vostremar: the run waits at the one-more-attempt offer and nothing answers it "
                                 "without a window or --bot; the run ends here\n");
            break;
        }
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
    // A write past a file-size limit fails with EFBIG, which the saves report; the signal the
    // system also sends would end the game with the run unsaved.
    std::signal(SIGXFSZ, SIG_IGN);


    // A broken content file stops the game here, before any window opens.
    std::string error;
    auto game = GameAssembly::Create(options, error);
    if (!game) {
        std::fprintf(stderr, "vostremar: a content file is broken: %s\n", error.c_str());
        return 1;
    }
    // Two games on one data folder would save over each other's progress. Taken before the
    // first scene reads the profile or opens the scores.
    const Engine::DataFolderLock lock(Engine::ResolveUserDataFolder(options.DataDir, Engine::SystemEnvironment()));
    if (lock.Result() == Engine::DataFolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "vostremar: another Vostremar is using the data folder %s; close it first, or pass "
                             "--data-dir\n",
                     Engine::ResolveUserDataFolder(options.DataDir, Engine::SystemEnvironment()).c_str());
        return 2;
    }
    if (options.Headless)
        game->UseHeadlessDrawing();
    else if (!game->OpenWindow())
        return 1;
    Engine::Runtime& runtime = game->Runtime();

    std::unique_ptr<BotPlayer> bot;
    if (options.Bot || options.Stress) {
        BotSettings settings;
        settings.AcceptOneMoreAttempt = !options.BotDeclines;
        settings.UseSticks = options.Mobile;
        settings.StandAndFire = options.HoldFire;
        bot = std::make_unique<BotPlayer>(game->Graphics(), game->Services().Ui(), settings);
        game->SetInputSource(bot.get());
    }

    if (!game->LoadScene(options.Stress ? 1 : options.StartScene()))
        return 1;
    const StressSettings stress {options.Stress.value_or(0), options.StressProjectiles, options.StressGems};
    if (options.Stress && options.Headless)
        return RunStress(runtime, stress, options.FrameLimit().value_or(600), &g_stopRequested);
    if (options.Stress)
        AddStressScenario(runtime, stress);
    return options.Headless ? RunHeadless(runtime, options) : game->Window()->Run(runtime, options, g_stopRequested);
}

} // namespace Vostremar::App
