#pragma once

#include "engine/platform/ReplayLibrary.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class Platform;
class Runtime;
} // namespace Engine

namespace Vostremar::App {

class ReplayRecorder;

// The saved replays of one data folder (its replays/ folder) and the save of this session's
// recording. File names are made here from the local date and time ("run-20261225-075455.vreplay",
// with "-2", "-3" ... when one is taken); a name asked for from outside is only ever looked up
// among the listed files, never joined into a path as it is.
class SavedReplays final : public Engine::ReplayLibrary {
public:
    // folder: where the replays are kept; seed: the session's, for its summary line;
    // contentDir: the session's content folder override, which a replay is checked against;
    // platform: asked to end the session when a replay is to be watched.
    SavedReplays(std::filesystem::path folder, std::uint64_t seed, std::string contentDir, Engine::Platform& platform)
        : _folder(std::move(folder)), _seed(seed), _contentDir(std::move(contentDir)), _platform(platform)
    {
    }

    // The session's recorder (not owned; null while nothing is recorded).
    void SetRecorder(const ReplayRecorder* recorder) { _recorder = recorder; }

    [[nodiscard]] bool CanSave() const override { return _recorder != nullptr; }
    void RequestSave() override { _saveAsked = true; }
    [[nodiscard]] std::optional<Engine::ReplaySaveOutcome> TakeSaveOutcome() override;
    [[nodiscard]] std::vector<Engine::SavedReplay> List() const override;
    [[nodiscard]] bool RequestWatch(const std::string& name, std::string& reason) override;

    // The frame loop's part, at the start of a frame (the one before it has ended, its input
    // not yet read): writes an asked-for save, with the run's summary line as it stands.
    void SaveIfAsked(Engine::Runtime& runtime);
    // The replay to watch once the session has ended, handed out once.
    [[nodiscard]] std::optional<std::filesystem::path> TakeWatchRequest();

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }

    static constexpr const char* Extension = ".vreplay";

private:
    [[nodiscard]] std::filesystem::path FreshPath() const;

    std::filesystem::path _folder;
    std::uint64_t _seed;
    std::string _contentDir;
    Engine::Platform& _platform;
    const ReplayRecorder* _recorder = nullptr;
    bool _saveAsked = false;
    std::optional<Engine::ReplaySaveOutcome> _outcome;
    std::optional<std::filesystem::path> _watch;
};

} // namespace Vostremar::App
