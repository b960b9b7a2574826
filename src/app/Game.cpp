#include "app/Game.h"

#include "app/BotPlayer.h"
#include "app/EngineServices.h"
#include "app/GameAssembly.h"
#include "app/ReplayRun.h"
#include "app/ReplaySession.h"
#include "app/SavedReplays.h"
#include "app/StressRun.h"
#include "app/WindowLoop.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/UserDataFolder.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/ControlBindings.h"
#include "game/core/RunSummary.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace Vostremar::App {

namespace {

std::atomic<bool> g_stopRequested {false};

extern "C" void OnStopSignal(int) { g_stopRequested = true; }

// The bot plays with the player's keyboard and mouse controls: each action's first keyboard or
// mouse binding (the bot's own default where the player left none).
BotControls PlayersControls()
{
    using Zelvorin::Vostremar::ControlAction;
    const Engine::ActionMap& map = Zelvorin::Vostremar::ControlBindings::Current().Map();
    const auto first = [&map](ControlAction action, Engine::InputBinding fallback) {
        for (int slot = 0; slot < Engine::ActionMap::SlotsPerDevice; ++slot)
            if (const Engine::InputBinding binding = map.Binding(static_cast<int>(action), slot); !binding.IsNone())
                return binding;
        return fallback;
    };
    const BotControls defaults;
    return {first(ControlAction::MoveUp, defaults.Up), first(ControlAction::MoveDown, defaults.Down),
            first(ControlAction::MoveLeft, defaults.Left), first(ControlAction::MoveRight, defaults.Right),
            first(ControlAction::Fire, defaults.Fire)};
}

constexpr double HeadlessStepSeconds = 1.0 / 60.0;

void PrintLine(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Runs fixed frames (or a replay's frames) until the limit, the replay's end, a stop signal or
// the run's lose screen (for a replay, the lose screen at its end). Returns the frames run.
std::int64_t RunHeadless(Engine::Runtime& runtime, const Options& options, ReplayPlayer* player)
{
    const auto limit = options.FrameLimit();
    std::int64_t frames = 0;
    while ((!limit || frames < *limit) && !g_stopRequested) {
        double step = HeadlessStepSeconds;
        if (player) {
            if (!player->Advance())
                break;
            step = player->StepSeconds();
        }
        runtime.Frame(step);
        ++frames;
        // A replay plays to its last frame: one saved from the lose screen goes on past the
        // frame the run was lost in, up to the press that saved it.
        if (Zelvorin::Vostremar::RunIsOver(runtime) && (!player || player->FramesPlayed() == player->FrameCount()))
            break;
        // Without a bot, a replay and a limit nothing can ever answer the offer: the run would
        // spin at full speed for ever, so it ends there as at the lose screen.
        if (!limit && !options.Bot && !player && Zelvorin::Vostremar::RunWaitsAtTheOffer(runtime)) {
            std::fprintf(stderr, "vostremar: the run waits at the one-more-attempt offer and nothing answers it "
                                 "without a window or --bot; the run ends here\n");
            break;
        }
    }
    return frames;
}

// Plays a replay in the window at the pace it was recorded (or as fast as it can), with the
// window's own input shut out. Returns the frames run; windowClosed tells whether the player
// closed the window.
std::int64_t RunWindowedReplay(WindowSession& window, Engine::Runtime& runtime, ReplayPlayer& player, bool fast,
                               bool& windowClosed)
{
    using Clock = std::chrono::steady_clock;
    window.IgnoreInput(true);
    // Fast-forward shows two pictures per recorded second: drawing is by far the dearest part
    // of a frame without a graphics card, and the game's own work does not depend on it.
    if (fast)
        window.DrawEvery(30);
    std::int64_t frames = 0;
    while (!g_stopRequested && player.Advance()) {
        const auto start = Clock::now();
        if (!window.Step(runtime, player.StepSeconds())) {
            windowClosed = true;
            break;
        }
        ++frames;
        if (Zelvorin::Vostremar::RunIsOver(runtime) && player.FramesPlayed() == player.FrameCount())
            break;
        const auto due = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(player.StepSeconds()));
        if (!fast && Clock::now() < due)
            std::this_thread::sleep_until(due);
    }
    return frames;
}

std::string Summary(Engine::Runtime& runtime, std::uint64_t seed, std::int64_t frames)
{
    return Zelvorin::Vostremar::ToJson(Zelvorin::Vostremar::SummarizeRun(runtime, seed, frames));
}

// Plays the replay of options.Replay; windowClosed tells whether the player closed its window.
int RunReplay(const Options& options, bool& windowClosed)
{
    std::string error;
    const auto playback = PreparePlayback(options.Replay, options, error);
    if (!playback) {
        std::fprintf(stderr, "vostremar: %s\n", error.c_str());
        return 1;
    }
    const std::string recordedSummary = playback->File.Header.Summary;
    ReplayPlayer player(std::move(playback->File));
    auto game = GameAssembly::Create(playback->Run, error);
    if (!game) {
        std::fprintf(stderr, "vostremar: a content file is broken: %s\n", error.c_str());
        return 1;
    }
    if (options.Headless)
        game->UseHeadlessDrawing();
    else if (!game->OpenWindow())
        return 1;
    game->Services().SetPlayer(&player);
    if (!game->LoadScene(playback->Run.StartScene()))
        return 1;
    const std::int64_t frames =
        options.Headless ? RunHeadless(game->Runtime(), playback->Run, &player)
                         : RunWindowedReplay(*game->Window(), game->Runtime(), player, options.ReplayFast, windowClosed);
    const std::string summary = Summary(game->Runtime(), playback->Run.Seed, frames);
    PrintLine(summary);
    if (!player.Error().empty()) {
        std::fprintf(stderr, "vostremar: the replay stopped at frame %lld: %s\n", static_cast<long long>(player.FramesPlayed()),
                     player.Error().c_str());
        return 1;
    }
    if (!g_stopRequested && frames == static_cast<std::int64_t>(player.FrameCount()) && !recordedSummary.empty() &&
        recordedSummary != summary) {
        std::fprintf(stderr, "vostremar: the replay went another way than the recorded run, which ended with\n%s\n",
                     recordedSummary.c_str());
        return 1;
    }
    return 0;
}

// One session of the game; watch is the saved replay the player chose to watch, if the session
// ended for it.
int RunSession(const Options& options, std::optional<std::filesystem::path>& watch)
{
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
    // Every session is recorded in memory, for the lose screen's "Save replay"; --record also
    // writes the recording when the session ends.
    game->Services().StartRecording(options);
    ReplayRecorder* recorder = options.Record.empty() ? nullptr : game->Services().SessionRecorder();
    if (!options.Record.empty() && !recorder) {
        std::fprintf(stderr, "vostremar: no replay can be recorded (the log says why)\n");
        return 1;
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
        settings.Controls = PlayersControls;
        bot = std::make_unique<BotPlayer>(game->Graphics(), game->Services().Ui(), settings);
        game->SetInputSource(bot.get());
    }

    if (!game->LoadScene(options.Stress ? 1 : options.StartScene()))
        return 1;
    const StressSettings stress {options.Stress.value_or(0), options.StressProjectiles, options.StressGems};
    if (options.Stress && options.Headless)
        return RunStress(runtime, stress, game->Content().Enemies,
                         {options.FrameLimit().value_or(600), options.TraceAllocations, &g_stopRequested});
    if (options.Stress)
        AddStressScenario(runtime, stress, game->Content().Enemies);
    int code = 0;
    std::int64_t frames = 0;
    if (options.Headless) {
        frames = RunHeadless(runtime, options, nullptr);
    } else {
        code = game->Window()->Run(runtime, options, g_stopRequested);
        frames = runtime.GetTime().FrameCount();
    }
    const std::string summary = Summary(runtime, options.Seed, frames);
    if (options.Headless || recorder)
        PrintLine(summary);
    watch = game->Services().Replays().TakeWatchRequest();
    if (recorder) {
        game->Services().SetRecorder(nullptr);
        if (!WriteReplayFile(options.Record, recorder->Finish(summary), error)) {
            std::fprintf(stderr, "vostremar: the replay was not saved: %s\n", error.c_str());
            return 1;
        }
    }
    return code;
}

} // namespace

int RunGame(const Options& options)
{
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A write past a file-size limit fails with EFBIG, which the saves report; the signal the
    // system also sends would end the game with the run unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    bool windowClosed = false;
    if (!options.Replay.empty())
        return RunReplay(options, windowClosed);
    // A replay chosen on the start screen ends the session; it plays in a window of its own,
    // and then a new session opens on the start screen.
    Options session = options;
    while (true) {
        std::optional<std::filesystem::path> watch;
        const int code = RunSession(session, watch);
        if (!watch || g_stopRequested)
            return code;
        Options replay = session;
        replay.Replay = *watch;
        replay.Headless = false;
        replay.ReplayFast = false;
        (void)RunReplay(replay, windowClosed);
        if (windowClosed || g_stopRequested)
            return 0;
        session.Record.clear(); // written by the first session already
        session.Scene = 0;
    }
}

} // namespace Vostremar::App
