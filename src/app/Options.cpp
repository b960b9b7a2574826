#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cmath>

namespace Vostremar::App {

std::optional<std::int64_t> Options::FrameLimit() const
{
    if (Frames)
        return *Frames;
    if (Seconds)
        return static_cast<std::int64_t>(std::llround(*Seconds * 60.0));
    return std::nullopt;
}

ParseOutcome ParseOptions(int argc, char** argv, Options& options, std::string& message)
{
    CLI::App app {"Vostremar: a top-down survival shooter against an ever-growing horde.", "vostremar"};
    app.add_flag("--headless", options.Headless, "Run without a window or sound card, at a fixed step of 1/60 s");
    auto* frames = app.add_option("--frames", options.Frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    // At most ten years of play, so that T x 60 frames is always a count.
    app.add_option("--seconds", options.Seconds, "Stop after T seconds of simulated time (T x 60 frames)")
        ->check(CLI::Range(0.0, 3.2e8))
        ->excludes(frames);
    app.add_option("--scene", options.Scene, "Start in scene N (0 menu, 1 game, 2 shop)")->check(CLI::Range(0, 2));
    app.add_option("--seed", options.Seed, "Seed of the random source (default 1)")->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", options.DataDir, "User data folder (default $XDG_DATA_HOME/vostremar)");
    app.add_option("--content-dir", options.ContentDir, "Read the authored content from this folder (default: content/)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--dev", options.Dev, "Development environment: the development keys below work in a run");
    app.footer("Development keys (with --dev, during a run):\n"
               "  E  drop a gem of 5000 experience at the player\n"
               "  M  drop a coin of 500 money at the player\n"
               "  G  god mode on or off: the player is healed every frame\n"
               "  Q  fast game on or off: the game runs one unit of time scale faster\n"
               "  L  the player's health drops to a tenth of its maximum\n"
               "  X  an explosion at the player's feet\n");
    app.add_flag("--mobile", options.Mobile, "Play with the on-screen sticks, as on a phone");
    app.add_flag("--bot", options.Bot, "Let the built-in bot play");
    app.add_flag("--hold-fire", options.HoldFire,
                 "The character stands still and holds the trigger, aiming to the right (with --bot, the bot still answers the screens)");
    app.add_flag("--bot-declines", options.BotDeclines, "The bot declines the one-more-attempt offer");
    app.add_option("--stress", options.Stress,
                   "Stress run: N enemies crowding the player, projectiles and gems, a fast weapon; headless, measures "
                   "--frames F frames and prints the figures as JSON; in a window, shows that scene")
        ->check(CLI::Range(1, 100000));
    auto* projectiles = app.add_option("--stress-projectiles", options.StressProjectiles,
                                       "Projectiles a stress run keeps in flight (default 500)")
                            ->check(CLI::Range(0, 100000));
    auto* gems = app.add_option("--stress-gems", options.StressGems,
                                "Gems a stress run lays on the ground (default 10,000)")
                     ->check(CLI::Range(0, 1000000));
    app.add_option("--screenshot", options.Screenshot, "Write the last frame to this PNG file (needs --frames)");
    app.add_option("--ads", options.Ads,
                   "Outcome of rewarded advertisements: interactive, reward, close-early or unavailable "
                   "(default: interactive in a window, reward headless)")
        ->check(CLI::IsMember({"interactive", "reward", "close-early", "unavailable"}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return ParseOutcome::ExitSuccess;
    } catch (const CLI::ParseError& error) {
        message = std::string("vostremar: ") + error.what() + "\nRun with --help for the options.";
        return ParseOutcome::ExitError;
    }
    if (!options.Stress && (projectiles->count() > 0 || gems->count() > 0)) {
        message = "vostremar: --stress-projectiles and --stress-gems need --stress N";
        return ParseOutcome::ExitError;
    }
    if (!options.Screenshot.empty() && !options.Frames) {
        message = "vostremar: --screenshot needs --frames N (the frame to capture)";
        return ParseOutcome::ExitError;
    }
    if (!options.Screenshot.empty() && options.Headless) {
        message = "vostremar: --screenshot needs a window; it cannot be used with --headless";
        return ParseOutcome::ExitError;
    }
    return ParseOutcome::Run;
}

} // namespace Vostremar::App
