// One worker thread owns the SQLite connection, so the database needs no locking of its own and
// a slow disk never stalls a frame: the main thread only appends a job to a queue. Each job
// returns the reply to run on the main thread, and Poll runs the replies in request order,
// which keeps every callback, and every change to the state the game reads, on the main thread.
// A thread pool or std::async was not worth it: reports are tiny and must stay in order.
#include "engine/gameservices/GameServices.h"

#include "engine/gameservices/ServicesDatabase.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

std::int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr std::array SignInStatusNames = {
    std::string_view("Success"),      std::string_view("UiSignInRequired"), std::string_view("NetworkError"),
    std::string_view("InternalError"), std::string_view("Canceled"),
};

// Wraps a callback so that a missing one is simply not called.
template <typename Callback, typename... Arguments>
std::function<void()> Reply(Callback done, Arguments... arguments)
{
    if (!done)
        return {};
    return [done = std::move(done), ... arguments = std::move(arguments)]() mutable { done(std::move(arguments)...); };
}

} // namespace

template <class Operation>
bool GameServices::Attempt(ServicesDatabase& database, Operation operation)
{
    if (!Usable(database))
        return false;
    if (operation())
        return true;
    if (!Recover(database))
        return false;
    if (operation())
        return true;
    ReportWriteFailure(database);
    return false;
}

std::string_view SignInStatusName(SignInStatus status)
{
    const auto index = static_cast<std::size_t>(status);
    return index < SignInStatusNames.size() ? SignInStatusNames[index] : std::string_view("Unknown");
}

GameServices::GameServices(std::filesystem::path databaseFile, std::string localPlayerName)
    : _databaseFile(std::move(databaseFile)),
      _localPlayerName(std::move(localPlayerName)),
      _database(std::make_unique<ServicesDatabase>())
{
}

GameServices::~GameServices()
{
    if (_coreState != ServicesCoreState::NotStarted)
        WriteGatheredProgress();
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable())
        _worker.join();
}

void GameServices::StartCore(DoneCallback done)
{
    if (_coreState != ServicesCoreState::NotStarted)
        return;
    _coreState = ServicesCoreState::Initializing;
    _worker = std::thread([this] { WorkerLoop(); });
    Enqueue([this, done = std::move(done)](ServicesDatabase& database) mutable -> std::function<void()> {
        const bool opened = Usable(database);
        if (opened)
            if (const auto states = database.Achievements())
                for (const AchievementState& state : *states)
                    if (state.ProgressPercent >= 100.0)
                        _completeInFile.insert(state.AchievementId);
        return [this, opened, done = std::move(done)] {
            _coreState = opened ? ServicesCoreState::Initialized : ServicesCoreState::Failed;
            if (done)
                done(opened);
        };
    });
}

void GameServices::SignIn(SignInMode, SignInCallback done)
{
    const std::int64_t at = NowMs();
    Enqueue([this, at, done = std::move(done)](ServicesDatabase& database) mutable -> std::function<void()> {
        const bool ok = Attempt(database, [&] { return database.RecordSignIn(_localPlayerName, at); });
        const SignInStatus status = ok ? SignInStatus::Success : SignInStatus::InternalError;
        return [this, status, done = std::move(done)] {
            _signedIn = _signedIn || status == SignInStatus::Success;
            if (done)
                done(status);
        };
    });
}

void GameServices::ReportScore(std::string leaderboardId, std::int64_t score, DoneCallback done)
{
    const std::int64_t at = NowMs();
    Enqueue([this, id = std::move(leaderboardId), score, at, done = std::move(done)](ServicesDatabase& database) mutable {
        const bool ok = !id.empty() && Attempt(database, [&] { return database.AddScore(id, score, at); });
        return Reply(std::move(done), ok);
    });
}

void GameServices::ReportProgress(std::string_view achievementId, double percent, DoneCallback done)
{
    if (_coreState == ServicesCoreState::NotStarted)
        StartCore();
    if (achievementId.empty() || !std::isfinite(percent)) {
        // Refused: answered with the batch, without touching the file.
        ++_gatheredReports;
        if (done)
            _gatheredCallbacks.emplace_back(std::move(done), false);
        return;
    }
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // Kept in identifier order, the order a batch writes them in.
    auto entry = std::lower_bound(_gatheredProgress.begin(), _gatheredProgress.end(), achievementId,
                                  [](const GatheredProgress& e, std::string_view id) { return e.Id < id; });
    if (entry == _gatheredProgress.end() || entry->Id != achievementId) {
        entry = _gatheredProgress.insert(entry, GatheredProgress {std::string(achievementId)});
        MakeBatchRoom();
    }
    entry->Percent = entry->Pending ? std::max(entry->Percent, clamped) : clamped;
    entry->Pending = true;
    _progressPending = true;
    // A report without a callback (every kill's) needs no entry: the list stays as it is.
    ++_gatheredReports;
    if (done)
        _gatheredCallbacks.emplace_back(std::move(done), std::nullopt);
}

// A new achievement is the only time the gathered list grows: the batches are given room for
// every identifier then (one still with the worker, when it comes back), so a write later in
// the run (timed by the clock, it may come in any frame) copies into storage it already has.
void GameServices::MakeBatchRoom()
{
    if (_batches.empty())
        _spareBatches.push_back(_batches.emplace_back(std::make_unique<ProgressBatch>()).get());
    for (const GatheredProgress& entry : _gatheredProgress)
        _longestGatheredId = std::max(_longestGatheredId, entry.Id.size());
    for (ProgressBatch* batch : _spareBatches)
        FitBatch(*batch);
}

void GameServices::FitBatch(ProgressBatch& batch) const
{
    if (batch.Progress.size() < _gatheredProgress.size())
        batch.Progress.resize(_gatheredProgress.size());
    for (auto& entry : batch.Progress)
        entry.first.reserve(_longestGatheredId);
}

void GameServices::WriteGatheredProgress()
{
    _lastProgressWrite = std::chrono::steady_clock::now();
    if (_gatheredReports == 0)
        return;
    _gatheredReports = 0;
    if (_spareBatches.empty())
        _spareBatches.push_back(_batches.emplace_back(std::make_unique<ProgressBatch>()).get());
    ProgressBatch* batch = _spareBatches.back();
    _spareBatches.pop_back();
    batch->Count = 0;
    for (GatheredProgress& entry : _gatheredProgress) {
        if (!entry.Pending)
            continue;
        if (batch->Count < batch->Progress.size()) {
            batch->Progress[batch->Count].first.assign(entry.Id);
            batch->Progress[batch->Count].second = entry.Percent;
        } else {
            batch->Progress.emplace_back(entry.Id, entry.Percent);
        }
        ++batch->Count;
        entry.Pending = false;
    }
    _progressPending = false;
    batch->Callbacks.clear();
    batch->Callbacks.swap(_gatheredCallbacks);
    batch->AtMs = NowMs();
    // The job and its reply hold only two pointers, so neither allocates to be stored.
    QueueJob([this, batch](ServicesDatabase& database) -> std::function<void()> {
        batch->Written = WriteProgress(database, std::span(batch->Progress).first(batch->Count), batch->AtMs);
        return [this, batch] {
            for (const auto& [done, outcome] : batch->Callbacks)
                if (done)
                    done(outcome.value_or(batch->Written));
            batch->Callbacks.clear();
            FitBatch(*batch);
            _spareBatches.push_back(batch);
        };
    }, false);
}

void GameServices::QueryLeaderboard(std::string leaderboardId, int count, LeaderboardCallback done)
{
    Enqueue([this, id = std::move(leaderboardId), count, done = std::move(done)](ServicesDatabase& database) mutable {
        std::optional<LeaderboardView> view;
        Attempt(database, [&] { return (view = database.Leaderboard(id, count)).has_value(); });
        return Reply(std::move(done), std::move(view));
    }, true);
}

void GameServices::QueryAchievements(AchievementsCallback done)
{
    Enqueue([this, done = std::move(done)](ServicesDatabase& database) mutable {
        std::optional<std::vector<AchievementState>> states;
        Attempt(database, [&] { return (states = database.Achievements()).has_value(); });
        return Reply(std::move(done), std::move(states));
    }, true);
}

void GameServices::RecordRun(RunRecord run, DoneCallback done)
{
    run.EndedAtMs = NowMs();
    Enqueue([this, run = std::move(run), done = std::move(done)](ServicesDatabase& database) mutable {
        bool ok = Usable(database);
        if (ok && !database.AddRun(run, RunHistoryLength)) {
            Recover(database);
            ok = false;
        }
        return Reply(std::move(done), ok);
    });
}

void GameServices::QueryRunHistory(RunHistoryCallback done)
{
    Enqueue([this, done = std::move(done)](ServicesDatabase& database) mutable {
        std::optional<std::vector<RunRecord>> runs;
        if (Usable(database) && !(runs = database.RunHistory(RunHistoryLength)))
            Recover(database);
        return Reply(std::move(done), std::move(runs));
    }, true);
}

int GameServices::Poll()
{
    // While a batch is still on its way (a slow disk), the reports wait for it to come back and
    // go with the next one: one batch at a time, so the batches and the queue keep their size.
    if (_progressPending && _spareBatches.size() == _batches.size() &&
        std::chrono::steady_clock::now() - _lastProgressWrite >= std::chrono::milliseconds(ProgressWriteIntervalMs))
        WriteGatheredProgress();
    // The replies and the list being run trade places and keep their room.
    std::unique_lock lock(_mutex);
    if (_replies.empty())
        return 0;
    std::vector<std::function<void()>> arrived = std::exchange(_arrived, {});
    arrived.clear();
    arrived.swap(_replies);
    lock.unlock();
    for (auto& reply : arrived)
        reply();
    const auto ran = static_cast<int>(arrived.size());
    arrived.clear();
    _arrived = std::move(arrived);
    return ran;
}

bool GameServices::PollExactly(int count)
{
    if (count <= 0)
        return true;
    std::unique_lock lock(_mutex);
    const auto enough = [this, count] { return std::cmp_greater_equal(_replies.size(), count); };
    if (!enough() && _gatheredReports > 0) {
        // The recorded frame had a progress batch's reply; it is handed over now, whatever
        // time has passed (the batch's timing is the only thing that depends on the clock).
        lock.unlock();
        WriteGatheredProgress();
        lock.lock();
    }
    _idle.wait(lock, [this, &enough] { return enough() || (!JobsPending() && !_busy); });
    if (!enough())
        return false;
    std::vector<std::function<void()>> arrived(std::make_move_iterator(_replies.begin()),
                                               std::make_move_iterator(_replies.begin() + count));
    _replies.erase(_replies.begin(), _replies.begin() + count);
    lock.unlock();
    for (auto& reply : arrived)
        reply();
    return true;
}

void GameServices::WaitForIdle()
{
    WriteGatheredProgress();
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !JobsPending() && !_busy; });
}

void GameServices::Enqueue(Job job, bool query)
{
    if (_coreState == ServicesCoreState::NotStarted)
        StartCore();
    // Gathered progress goes first, so that every reply still comes in request order.
    WriteGatheredProgress();
    QueueJob(std::move(job), query);
}

void GameServices::QueueJob(Job job, bool query)
{
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(job), query});
    }
    _wake.notify_one();
}

void GameServices::WorkerLoop()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || JobsPending(); });
        if (!JobsPending())
            break;
        QueuedJob job = std::move(_jobs[_jobsHead++]);
        if (!JobsPending()) {
            _jobs.clear();
            _jobsHead = 0;
        }
        if (_stopping && job.Query)
            continue; // a view nobody will see: quitting does not wait for it
        _busy = true;
        lock.unlock();
        RunJob(job.Run);
        lock.lock();
        _busy = false;
        if (!JobsPending())
            _idle.notify_all();
    }
    _idle.notify_all();
}

void GameServices::RunJob(Job& job)
{
    std::function<void()> reply;
    try {
        reply = job(*_database);
    } catch (const std::exception& error) {
        Engine::Log::Error("Local game services: a request failed: {}", error.what());
    }
    if (!reply)
        return;
    std::lock_guard lock(_mutex);
    _replies.push_back(std::move(reply));
}

bool GameServices::Usable(ServicesDatabase& database)
{
    if (!_openAttempted) {
        _openAttempted = true;
        if (!database.Open(_databaseFile) && !_failureLogged) {
            _failureLogged = true;
            Engine::Log::Error("Local game services unavailable: {} ({}); scores and achievements will not be kept",
                          _databaseFile.string(), database.LastError());
        }
    }
    return database.IsOpen();
}

bool GameServices::WriteProgress(ServicesDatabase& database, std::span<std::pair<std::string, double>> progress,
                                 std::int64_t atMs)
{
    // What the open file already holds at 100 % is not written again: it is saved. Chosen on
    // every attempt, since a new file that replaced a damaged one holds nothing yet. The
    // entries to write are swapped to the front, in their order; the others stay behind them.
    std::size_t unsaved = 0;
    const auto write = [&] {
        unsaved = 0;
        for (std::size_t i = 0; i < progress.size(); ++i)
            if (!_completeInFile.contains(progress[i].first))
                std::swap(progress[unsaved++], progress[i]);
        return unsaved == 0 || database.ReportProgress(progress.first(unsaved), atMs);
    };
    if (!Attempt(database, write))
        return false;
    for (const auto& [id, percent] : progress.first(unsaved))
        if (percent >= 100.0)
            _completeInFile.insert(id);
    return true;
}

bool GameServices::Recover(ServicesDatabase& database)
{
    if (database.LastFailureWasCorruption() && database.ReplaceDamaged()) {
        // ReplaceDamaged logged where the damaged file is kept. The new file holds nothing yet.
        _completeInFile.clear();
        return true;
    }
    ReportWriteFailure(database);
    return false;
}

void GameServices::ReportWriteFailure(ServicesDatabase& database)
{
    if (_failureLogged)
        return;
    _failureLogged = true;
    Engine::Log::Error("Local game services cannot write {} ({}); reports are failing", _databaseFile.string(),
                  database.LastError());
}

} // namespace Engine
