#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Vostremar::App {

// What the command line asks of the game.
struct Options {
    bool Headless = false;
    std::optional<int> Frames;     // stop after this many frames
    std::optional<double> Seconds; // stop after this many seconds of simulated time (x 60 frames)
    std::optional<int> Scene;      // start scene; default: 1 headless, 0 in a window
    std::uint64_t Seed = 1;
    std::string DataDir;           // user data folder override
    std::string ContentDir;        // authored content folder override (tests, mods)
    bool Dev = false;
    bool Mobile = false;
    bool Bot = false;
    bool BotDeclines = false;      // the bot declines the one-more-attempt offer
    bool HoldFire = false;         // scripted input: stand still, hold the trigger, aim one way
    std::optional<int> Stress;     // a stress run with this many enemies (headless)
    int StressProjectiles = 500;   // projectiles a stress run keeps in flight
    int StressGems = 10'000;       // gems a stress run lays on the ground
    bool TraceAllocations = false; // a stress run writes the call stack of each allocation in a measured frame
    std::string Screenshot;        // write the last frame here (window only)
    std::string Ads;               // advertisement outcome: interactive, reward, close-early, unavailable
    std::string Record;            // write a replay of the session to this file
    std::string Replay;            // play this replay instead of taking input
    bool ReplayFast = false;       // a windowed replay runs as fast as it can, not at the recorded pace
    std::optional<std::string> LocaleOverride; // not an option: the locale a replay was recorded in

    // The folder the authored content is read from: ContentDir when given, else the default.
    [[nodiscard]] std::filesystem::path ContentFolder() const;
    // The frame count a run is limited to, or nullopt for no limit.
    [[nodiscard]] std::optional<std::int64_t> FrameLimit() const;
    // Headless runs and the bot (an attract mode in a window) start in the game.
    [[nodiscard]] int StartScene() const { return Scene.value_or(Headless || Bot ? 1 : 0); }
};

enum class ParseOutcome { Run, ExitSuccess, ExitError };

// Parses the command line. On ExitSuccess (--help) or ExitError, `message` holds what to print
// (to stdout or stderr respectively).
ParseOutcome ParseOptions(int argc, char** argv, Options& options, std::string& message);

} // namespace Vostremar::App
