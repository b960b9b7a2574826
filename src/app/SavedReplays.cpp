// A save is carried out between frames, not in the click that asks for it: the recording then
// holds whole frames only, and the summary line kept in the file is the one a playback of those
// frames prints, so the file can be checked when it is watched.
#include "app/SavedReplays.h"

#include "app/ReplayRun.h"
#include "app/ReplaySession.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/core/RunSummary.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace Vostremar::App {

namespace {

std::int64_t MillisecondsOf(std::filesystem::file_time_type time)
{
    using namespace std::chrono;
    const auto system = time_point_cast<milliseconds>(file_clock::to_sys(time));
    return system.time_since_epoch().count();
}

// A saved replay's name: one this library makes ("run-" ... ".vreplay"), nothing with a folder.
bool IsReplayName(const std::string& name)
{
    const std::string_view extension = SavedReplays::Extension;
    return name.size() > 4 + extension.size() && name.rfind("run-", 0) == 0 &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

} // namespace

std::optional<Engine::ReplaySaveOutcome> SavedReplays::TakeSaveOutcome()
{
    auto outcome = std::move(_outcome);
    _outcome.reset();
    return outcome;
}

std::filesystem::path SavedReplays::FreshPath() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = _folder / fmt::format("run-{}{}", stamp, Extension);
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(path, error) && copy < 1000; ++copy)
        path = _folder / fmt::format("run-{}-{}{}", stamp, copy, Extension);
    return path;
}

void SavedReplays::SaveIfAsked(Engine::Runtime& runtime)
{
    if (!_saveAsked)
        return;
    _saveAsked = false;
    Engine::ReplaySaveOutcome outcome;
    if (!_recorder) {
        outcome.Reason = "this session is not being recorded";
        _outcome = std::move(outcome);
        return;
    }
    std::error_code made;
    std::filesystem::create_directories(_folder, made);
    const std::filesystem::path path = FreshPath();
    const auto frames = static_cast<std::int64_t>(_recorder->FrameCount());
    const std::string summary =
        Zelvorin::Vostremar::ToJson(Zelvorin::Vostremar::SummarizeRun(runtime, _seed, frames));
    std::string error;
    if (made) {
        outcome.Reason = fmt::format("the folder {} cannot be made: {}", _folder.string(), made.message());
    } else if (!WriteReplayFile(path, _recorder->Finish(summary), error)) {
        outcome.Reason = error;
    } else {
        outcome.Saved = true;
        outcome.Name = path.filename().string();
    }
    if (outcome.Saved)
        Engine::Log::Info("The replay of this session is saved as {}", path.string());
    else
        Engine::Log::Warn("The replay of this session was not saved: {}", outcome.Reason);
    _outcome = std::move(outcome);
}

std::vector<Engine::SavedReplay> SavedReplays::List() const
{
    std::vector<Engine::SavedReplay> replays;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        std::error_code ignored;
        const std::string name = entry.path().filename().string();
        if (!IsReplayName(name) || !entry.is_regular_file(ignored))
            continue;
        Engine::SavedReplay replay;
        replay.Name = name;
        replay.Bytes = entry.file_size(ignored);
        replay.SavedAtMs = MillisecondsOf(entry.last_write_time(ignored));
        replays.push_back(std::move(replay));
    }
    std::sort(replays.begin(), replays.end(), [](const auto& a, const auto& b) {
        return a.SavedAtMs != b.SavedAtMs ? a.SavedAtMs > b.SavedAtMs : a.Name > b.Name;
    });
    return replays;
}

bool SavedReplays::RequestWatch(const std::string& name, std::string& reason)
{
    const auto listed = List();
    const bool known = std::any_of(listed.begin(), listed.end(), [&](const auto& replay) { return replay.Name == name; });
    if (!known) {
        reason = "there is no saved replay by that name";
        return false;
    }
    const std::filesystem::path path = _folder / name;
    // The same checks as the playback itself makes, so that a replay refused here would be
    // refused there too, and one accepted here plays.
    Options session;
    session.ContentDir = _contentDir;
    if (!PreparePlayback(path, session, reason))
        return false;
    _watch = path;
    _platform.RequestQuit();
    return true;
}

std::optional<std::filesystem::path> SavedReplays::TakeWatchRequest()
{
    auto watch = std::move(_watch);
    _watch.reset();
    return watch;
}

} // namespace Vostremar::App
