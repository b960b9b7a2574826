/*
 * Carries the starting conditions of a session into a replay header and back out into options for
 * playing it. For a recording, the content checksum, the options, the system language and the
 * stored profile are gathered into the header. For a playback, the file is read and checked first,
 * and only then is a scratch folder made and the profile written there. The resulting Playback
 * owns that folder, so it must live as long as the session that uses it.
 */
#include "app/ReplayRun.h"

#include "engine/ads/AdService.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceFormat.h"
#include "engine/platform/SystemLanguage.h"
#include "foundation/Content/ContentFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Vostremar::App {

namespace {

// Parses the stored text and formats it again, so the header holds the values in the writer's own
// form. Returns an empty text if the store did not load or the text does not parse; playback then
// starts without a profile file.
std::string ProfileText(Engine::Platform& platform)
{
    // Opening the store first lets it set a bad file aside, exactly as the game will see it.
    auto& store = platform.Preferences();
    if (store.LoadOutcome() != Engine::PreferenceLoad::Loaded)
        return {};
    std::ifstream file(store.FilePath(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto parsed = Engine::ParsePreferences(text);
    return parsed.Ok ? Engine::FormatPreferences(parsed.Values) : std::string();
}

// A private folder for one playback, under the system's temporary folder.
std::filesystem::path MakeScratchFolder(std::string& error)
{
    // mkdtemp replaces the six X characters in place, so the pattern holds the real folder name
    // afterwards. The folder is open to the current user only.
    std::string pattern = (std::filesystem::temp_directory_path() / "vostremar-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "no private folder could be made to play it in";
        return {};
    }
    return pattern;
}

} // namespace

std::string AdModeOf(const Options& options)
{
    return options.Ads.empty() ? (options.Headless ? "reward" : "interactive") : options.Ads;
}

bool MakeRecordingHeader(const Options& options, Engine::Platform& platform, ReplayHeader& header, std::string& error)
{
    const auto folder = options.ContentFolder();
    const auto checksum = ContentChecksum(folder);
    if (!checksum) {
        error = "the content folder " + folder.string() + " cannot be read";
        return false;
    }
    header.Seed = options.Seed;
    header.ContentChecksum = *checksum;
    // A stress run is recorded as starting in scene 1, whatever StartScene() says.
    header.StartScene = options.Stress ? 1 : options.StartScene();
    header.Mobile = options.Mobile;
    header.Dev = options.Dev;
    header.AdMode = AdModeOf(options);
    header.Language = Engine::MessagesLocale(Engine::SystemEnvironment());
    header.Profile = ProfileText(platform);
    return true;
}

Playback::~Playback()
{
    if (!Scratch.empty()) {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(Scratch, ignored);
    }
}

std::unique_ptr<Playback> PreparePlayback(const std::filesystem::path& file, const Options& base, std::string& error)
{
    std::string why;
    auto replay = ReadReplayFile(file, why);
    if (!replay) {
        error = file.string() + " cannot be played: " + why;
        return nullptr;
    }
    // This refers into replay, so the move into playback->File has to stay after the last use of
    // header.
    const ReplayHeader& header = replay->Header;
    const auto folder = base.ContentFolder();
    const auto checksum = ContentChecksum(folder);
    // A folder that cannot be read is refused with the same message as one whose checksum differs.
    if (!checksum || *checksum != header.ContentChecksum) {
        error = file.string() + " was recorded with other content than " + folder.string() +
                "; it cannot be played exactly, so it is not played";
        return nullptr;
    }
    const auto profile = Engine::ParsePreferences(header.Profile);
    // An empty profile is valid and means the recorded run had none to load.
    if (!header.Profile.empty() && !profile.Ok) {
        error = file.string() + " cannot be played: its profile is damaged (" + profile.Error + ")";
        return nullptr;
    }
    if (!Engine::ParseAdMode(header.AdMode)) {
        error = file.string() + " cannot be played: its advertisement mode is not one this game knows";
        return nullptr;
    }
    // Made before the folder, so that from here on an early return removes the folder through the
    // destructor.
    auto playback = std::make_unique<Playback>();
    playback->Scratch = MakeScratchFolder(why);
    if (playback->Scratch.empty()) {
        error = file.string() + " cannot be played: " + why;
        return nullptr;
    }
    if (!header.Profile.empty()) {
        std::ofstream prefs(playback->Scratch / "profile.prefs", std::ios::binary);
        prefs << header.Profile;
        if (!prefs) {
            error = file.string() + " cannot be played: its profile could not be written to " + playback->Scratch.string();
            return nullptr;
        }
    }
    // Just the window mode, content folder and playback speed come from the caller; what shapes
    // the run comes from the header.
    Options& run = playback->Run;
    run.Headless = base.Headless;
    run.ContentDir = base.ContentDir;
    run.ReplayFast = base.ReplayFast;
    run.Seed = header.Seed;
    run.Scene = header.StartScene;
    run.Mobile = header.Mobile;
    run.Dev = header.Dev;
    run.Ads = header.AdMode;
    run.LocaleOverride = header.Language;
    // Points the session's data at the scratch folder, where the profile was just written.
    run.DataDir = playback->Scratch.string();
    playback->File = std::move(*replay);
    return playback;
}

} // namespace Vostremar::App
