#pragma once

#include "app/Options.h"
#include "app/ReplayFormat.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {
class Platform;
}

namespace Vostremar::App {

// The advertisement mode a run of these options uses ("reward" headless, "interactive" in a window).
[[nodiscard]] std::string AdModeOf(const Options& options);

// The header of a recording of the session these options start: seed, content, start scene,
// flags, the locale and the profile as it is now on disk. False (reason in `error`) when the
// content folder cannot be read.
[[nodiscard]] bool MakeRecordingHeader(const Options& options, Engine::Platform& platform, ReplayHeader& header, std::string& error);

// A replay made ready to play: the options that start it (its seed, scene and flags, and a
// private data folder holding its profile, so the player's own profile and scores are never
// touched) and the file. The data folder is removed with it.
struct Playback {
    Options Run;
    ReplayFile File;
    std::filesystem::path Scratch;

    Playback() = default;
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback();
};

// Reads the replay and checks it against this game: its layout, its content checksum and its
// profile. Null, with a sentence for the player in `error`, when it cannot be played exactly.
[[nodiscard]] std::unique_ptr<Playback> PreparePlayback(const std::filesystem::path& file, const Options& base, std::string& error);

} // namespace Vostremar::App
