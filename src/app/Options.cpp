/*
 * Turns the command line into an Options value, or into a message and an exit outcome.
 * ParseOptions first refuses certain flags given a value, then lets CLI11 parse: flags and text
 * options land straight in the Options fields, while numbers land as text in NumberText records.
 * Once parsing succeeds, ReadWhole and ReadSeconds check that text and fill the numeric fields,
 * and the last checks refuse options whose companions are missing or conflicting. Use the options
 * only when the outcome is Run, since a failure can leave them partly filled.
 */
#include "app/Options.h"

#include "foundation/Content/ContentFile.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Vostremar::App {

namespace {

// Numbers are read as text and checked here rather than by the command-line library, which
// takes hex (0x10), clamps a seed of 2^64 silently, lets NaN through a range check and shows a
// range of doubles as 309 digits. Every number is plain decimal and inside its stated range.
struct NumberText {
    const char* Name;
    std::string Text;
    // Null until the option is registered, then owned by the CLI::App, so Given() must not be
    // called after that app is gone.
    CLI::Option* Option = nullptr;
    [[nodiscard]] bool Given() const { return Option && Option->count() > 0; }
};

// Builds the shared refusal text, for instance "vostremar: --scene: '7' is not a whole number from
// 0 to 2 (see --help)".
std::string OutOfRange(const char* name, std::string_view text, std::string_view what)
{
    return fmt::format("vostremar: {}: '{}' is not {} (see --help)", name, text, what);
}

// A whole decimal number in [minimum, maximum] into value; else the message.
template <typename Number>
bool ReadWhole(const NumberText& number, Number minimum, Number maximum, Number& value, std::string& message)
{
    const std::string_view text = number.Text;
    // from_chars stops at the first character it cannot use, so the text counts only if ptr
    // reached its end: '12x' yields 12 but stops at x and is refused. Too large a number for the
    // type, such as 2147483648 for an int, sets ec instead.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool plain = !text.empty() && text.find_first_not_of("-0123456789") == std::string_view::npos;
    if (!plain || result.ec != std::errc() || result.ptr != text.data() + text.size() || value < minimum || value > maximum) {
        message = OutOfRange(number.Name, text, fmt::format("a whole number from {} to {}", minimum, maximum));
        return false;
    }
    return true;
}

bool ReadSeconds(const NumberText& number, double maximum, double& value, std::string& message)
{
    const std::string_view text = number.Text;
    // Here from_chars also accepts 'inf' and 'nan', which the character test below turns away,
    // while '1e3' passes as 1000. A leading plus is refused too, since from_chars takes a plus
    // only in the exponent.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool plain = !text.empty() && text.find_first_not_of("+-.0123456789eE") == std::string_view::npos;
    if (!plain || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value) ||
        value < 0.0 || value > maximum) {
        message = OutOfRange(number.Name, text, fmt::format("a number of seconds from 0 to {:.0f}", maximum));
        return false;
    }
    return true;
}

constexpr std::array Flags = {"--headless", "--dev", "--mobile", "--bot", "--hold-fire", "--bot-declines"};

// "--dev=2": a flag given a value is refused rather than read as a count or as true.
bool FlagWithValue(int argc, char** argv, std::string& message)
{
    // Starts at 1 to skip the program name; a true result means refusal, the reverse of ReadWhole.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // After a bare '--' the arguments are positional, so nothing there can be a flag.
        if (argument == "--")
            return false;
        // The '=' must follow the flag's name directly: '--bot-declines=1' also starts with
        // '--bot', but the next character is '-', so the loop goes on to the longer name.
        for (const char* flag : Flags)
            if (argument.starts_with(flag) && argument.size() > std::string_view(flag).size() &&
                argument[std::string_view(flag).size()] == '=') {
                message = fmt::format("vostremar: {} takes no value, but was given '{}' (see --help)", flag,
                                      argument.substr(std::string_view(flag).size() + 1));
                return true;
            }
    }
    return false;
}

} // namespace

std::filesystem::path Options::ContentFolder() const
{
    return ContentDir.empty() ? Zelvorin::DefaultContentFolder() : std::filesystem::path(ContentDir);
}

std::optional<std::int64_t> Options::FrameLimit() const
{
    // Zero is a real limit, not the absence of one: --frames 0 gives 0 here, and nullopt needs
    // both fields unset.
    if (Frames)
        return *Frames;
    if (Seconds)
        return static_cast<std::int64_t>(std::llround(*Seconds * 60.0));
    return std::nullopt;
}

ParseOutcome ParseOptions(int argc, char** argv, Options& options, std::string& message)
{
    if (FlagWithValue(argc, argv, message))
        return ParseOutcome::ExitError;
    CLI::App app {"Vostremar: a top-down survival shooter against an ever-growing horde.", "vostremar"};
    // CLI11 keeps references to these Text strings and fills them during parse, so they have to
    // live until it has run.
    NumberText frames {"--frames", {}}, seconds {"--seconds", {}}, scene {"--scene", {}}, seed {"--seed", {}};
    NumberText stress {"--stress", {}}, projectiles {"--stress-projectiles", {}}, gems {"--stress-gems", {}};
    app.add_flag("--headless", options.Headless, "Run without a window or sound card, at a fixed step of 1/60 s");
    frames.Option = app.add_option("--frames", frames.Text, "Stop after N frames (0 to 2147483647)");
    // At most ten years of play, so that T x 60 frames is always a count.
    seconds.Option = app.add_option("--seconds", seconds.Text, "Stop after T seconds of simulated time (T x 60 frames; "
                                                               "0 to 320000000)")
                         ->excludes(frames.Option);
    scene.Option = app.add_option("--scene", scene.Text, "Start in scene N (0 menu, 1 game, 2 shop)");
    seed.Option = app.add_option("--seed", seed.Text, "Seed of the random source (default 1; 0 to 18446744073709551615)");
    auto* dataDir = app.add_option("--data-dir", options.DataDir, "User data folder (default $XDG_DATA_HOME/vostremar)");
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
    stress.Option = app.add_option("--stress", stress.Text,
                                   "Stress run: N enemies (1 to 20000) crowding the player, projectiles and gems, a fast "
                                   "weapon; headless, measures --frames F frames and prints the figures as JSON; in a "
                                   "window, shows that scene");
    projectiles.Option = app.add_option("--stress-projectiles", projectiles.Text,
                                        "Projectiles a stress run keeps in flight (default 500; 0 to 100000)");
    gems.Option = app.add_option("--stress-gems", gems.Text,
                                 "Gems a stress run lays on the ground (default 10,000; 0 to 1000000)");
    auto* trace = app.add_flag("--trace-allocations", options.TraceAllocations,
                               "A headless stress run writes the size and call stack of every heap allocation "
                               "of its measured frames to stderr");
    app.add_option("--screenshot", options.Screenshot, "Write the last frame to this PNG file (needs --frames)");
    app.add_option("--ads", options.Ads,
                   "Outcome of rewarded advertisements: interactive, reward, close-early or unavailable "
                   "(default: interactive in a window, reward headless)")
        ->check(CLI::IsMember({"interactive", "reward", "close-early", "unavailable"}));
    app.add_option("--record", options.Record, "Write a replay of the session to FILE when it ends");
    auto* replay = app.add_option("--replay", options.Replay, "Play the replay in FILE (windowed or with --headless), then print its summary")
                       ->check(CLI::ExistingFile);
    app.add_flag("--replay-fast", options.ReplayFast, "Play a windowed replay as fast as the machine allows")->needs(replay);
    // A replay's header brings its own seed, start scene, mobile and dev switches and
    // advertisement mode, so options that would compete with it are refused. get_option throws on
    // a name not yet added, which is why the loop stands after the registrations.
    for (const char* name : {"--record", "--bot", "--hold-fire", "--bot-declines", "--stress", "--seed", "--scene", "--mobile",
                             "--dev", "--ads", "--frames", "--seconds", "--screenshot"})
        replay->excludes(app.get_option(name));
    try {
        // CallForHelp derives from ParseError, so its handler has to come first or --help would
        // end as an error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return ParseOutcome::ExitSuccess;
    } catch (const CLI::ParseError& error) {
        std::string what = error.what();
        // Joins a message of several lines into one.
        std::replace(what.begin(), what.end(), '\n', ' ');
        message = "vostremar: " + what + " (see --help)";
        return ParseOutcome::ExitError;
    }
    // The most a machine carries: a stress run of 100,000 enemies needs minutes and gigabytes.
    constexpr int MaximumStressEnemies = 20000;
    // Scratch values for the optional fields and the seed: a number is copied into options only
    // after its check, since the readers may write a value before they refuse it.
    int number = 0;
    std::uint64_t seedValue = 0;
    double secondsValue = 0.0;
    if (frames.Given()) {
        if (!ReadWhole(frames, 0, std::numeric_limits<int>::max(), number, message))
            return ParseOutcome::ExitError;
        options.Frames = number;
    }
    if (seconds.Given()) {
        if (!ReadSeconds(seconds, 3.2e8, secondsValue, message))
            return ParseOutcome::ExitError;
        options.Seconds = secondsValue;
    }
    if (scene.Given()) {
        if (!ReadWhole(scene, 0, 2, number, message))
            return ParseOutcome::ExitError;
        options.Scene = number;
    }
    if (seed.Given()) {
        // The bounds and seedValue share one template type, so 0 must be spelled as a 64-bit value
        // or deduction fails.
        if (!ReadWhole(seed, std::uint64_t {0}, std::numeric_limits<std::uint64_t>::max(), seedValue, message))
            return ParseOutcome::ExitError;
        options.Seed = seedValue;
    }
    if (stress.Given()) {
        if (!ReadWhole(stress, 1, MaximumStressEnemies, number, message))
            return ParseOutcome::ExitError;
        options.Stress = number;
    }
    // Read straight into options, whose default of 500 stays when the option is absent.
    if (projectiles.Given() && !ReadWhole(projectiles, 0, 100000, options.StressProjectiles, message))
        return ParseOutcome::ExitError;
    if (gems.Given() && !ReadWhole(gems, 0, 1000000, options.StressGems, message))
        return ParseOutcome::ExitError;
    // An empty DataDir is also the default, so only the count tells an empty argument from an
    // absent option.
    if (dataDir->count() > 0 && options.DataDir.empty()) {
        message = "vostremar: --data-dir: needs a folder name; an empty one is refused rather than read as the "
                  "default folder (see --help)";
        return ParseOutcome::ExitError;
    }
    // Tests whether the options were given, as their values cannot tell: a typed 500 equals the
    // default.
    if (!options.Stress && (projectiles.Given() || gems.Given())) {
        message = "vostremar: --stress-projectiles and --stress-gems need --stress N";
        return ParseOutcome::ExitError;
    }
    // Relies on options.Stress, which is filled above.
    if (trace->count() > 0 && !(options.Stress && options.Headless)) {
        message = "vostremar: --trace-allocations needs a headless stress run (--headless --stress N)";
        return ParseOutcome::ExitError;
    }
    // --seconds does not satisfy this, because it leaves Frames unset.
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
