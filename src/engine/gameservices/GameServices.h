#pragma once

#include "engine/gameservices/GameServicesTypes.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Engine {

class ServicesDatabase;

// The local stand-in for the online game services: sign-in as the local player, leaderboards
// and achievements kept in an SQLite file. Requests return at once; the database work runs on
// one worker thread, and every reply reaches the game through its callback, run on the main
// thread inside Poll. A database that cannot be opened or written is logged once and every
// request then reports failure; nothing else is affected. A database SQLite finds damaged, at
// open or later, is set aside and a new one started, and the request that found the damage is
// carried out on the new one. Achievement progress is gathered and written at most
// every ProgressWriteIntervalMs in one transaction; progress for an achievement already
// complete is never written again.
class GameServices {
public:
    using DoneCallback = std::function<void(bool succeeded)>;
    using SignInCallback = std::function<void(SignInStatus status)>;
    using LeaderboardCallback = std::function<void(std::optional<LeaderboardView> view)>;
    using AchievementsCallback = std::function<void(std::optional<std::vector<AchievementState>> states)>;
    using RunHistoryCallback = std::function<void(std::optional<std::vector<RunRecord>> runs)>;

    // Nothing is opened until the core is started (explicitly or by the first request).
    explicit GameServices(std::filesystem::path databaseFile, std::string localPlayerName = "Local Player");
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;
    // Finishes the reports already queued, so none is lost on exit, then stops the worker.
    // Replies not yet delivered by Poll are dropped.
    ~GameServices();

    // Starts the core: the worker opens the database. Returns at once; a second call does
    // nothing. The optional callback runs in Poll with the outcome.
    void StartCore(DoneCallback done = {});
    // Updated only by Poll, so it never changes in the middle of a frame.
    [[nodiscard]] ServicesCoreState CoreState() const { return _coreState; }

    // Signs in as the local player (Success), or InternalError when the database is unusable.
    // The mode is accepted for the real service's sake; the stand-in never prompts.
    void SignIn(SignInMode mode, SignInCallback done = {});
    [[nodiscard]] bool IsSignedIn() const { return _signedIn; }
    [[nodiscard]] const std::string& LocalPlayerName() const { return _localPlayerName; }

    // Keeps the score with the time of this call. An empty identifier reports failure.
    void ReportScore(std::string leaderboardId, std::int64_t score, DoneCallback done = {});
    // Raises an achievement's progress in percent (clamped to 0..100; 100 unlocks it). An empty
    // identifier or a value that is not finite reports failure. The write waits for the next
    // batch (see Poll); the callback runs once the batch is written.
    void ReportProgress(std::string_view achievementId, double percent, DoneCallback done = {});

    static constexpr int ProgressWriteIntervalMs = 500;
    static constexpr int RunHistoryLength = 50;

    // The best and the top `count` scores of one leaderboard, for the in-game view.
    void QueryLeaderboard(std::string leaderboardId, int count, LeaderboardCallback done);
    // Every reported achievement with its progress and unlock time, for the in-game view.
    void QueryAchievements(AchievementsCallback done);

    // Keeps a finished run, stamped with the time of this call, in the run history (the newest
    // RunHistoryLength are kept).
    void RecordRun(RunRecord run, DoneCallback done = {});
    // The kept runs, newest first.
    void QueryRunHistory(RunHistoryCallback done);

    // Asks the game to open one of the service's views; the menus read and clear it.
    void ShowView(ServicesView view) { _requestedView = view; }
    [[nodiscard]] ServicesView RequestedView() const { return _requestedView; }
    void CloseView() { _requestedView = ServicesView::None; }

    // Runs the callbacks of every reply that has arrived, in the order of the requests, and
    // hands the gathered progress to the worker when ProgressWriteIntervalMs have passed since
    // the last batch and that batch has been answered. Called by the frame loop between frames.
    // Returns how many replies ran.
    int Poll();
    // Runs exactly `count` replies, waiting for the worker to deliver them: a replay sees each
    // reply in the frame it arrived in when it was recorded. False, with none run, when the
    // worker has finished all it was asked and fewer replies have arrived.
    [[nodiscard]] bool PollExactly(int count);
    // Hands over the gathered progress and blocks until the worker has nothing left to do.
    // For tests and shutdown, never in a frame.
    void WaitForIdle();

private:
    // Work for the worker; it returns what the main thread runs in Poll (may be empty).
    using Job = std::function<std::function<void()>(ServicesDatabase&)>;
    struct QueuedJob {
        Job Run;
        bool Query = false; // a read for a view: dropped when the game quits
    };
    // The highest percent reported for an achievement since the last batch. Entries stay once
    // made (there are a handful of achievements), so a report in a frame allocates nothing.
    struct GatheredProgress {
        std::string Id;
        double Percent = 0.0;
        bool Pending = false;
    };
    // One batch of progress on its way to the file and back with its outcome. Batches are
    // reused, with the room of their lists, so the steady reports of a run allocate nothing.
    struct ProgressBatch {
        std::vector<std::pair<std::string, double>> Progress; // the first Count entries are this batch's
        std::size_t Count = 0;
        std::vector<std::pair<DoneCallback, std::optional<bool>>> Callbacks;
        std::int64_t AtMs = 0;
        bool Written = false;
    };

    void Enqueue(Job job, bool query = false);
    void QueueJob(Job job, bool query);
    void WriteGatheredProgress();
    void MakeBatchRoom();
    void FitBatch(ProgressBatch& batch) const;
    // Runs operation (true when it succeeded) on the open database. When SQLite finds the file
    // damaged, it is set aside, a new one started and the operation run once more on it, so the
    // report that met the damage is kept and its answer says where it went.
    template <class Operation>
    bool Attempt(ServicesDatabase& database, Operation operation);
    // Writes what of progress the file does not hold complete; reorders progress (the entries
    // to write first), which the batch allows.
    bool WriteProgress(ServicesDatabase& database, std::span<std::pair<std::string, double>> progress, std::int64_t atMs);
    [[nodiscard]] bool JobsPending() const { return _jobsHead < _jobs.size(); }
    // True when a damaged file was replaced by a new one; otherwise the failure is logged once.
    bool Recover(ServicesDatabase& database);
    void WorkerLoop();
    void RunJob(Job& job);
    bool Usable(ServicesDatabase& database);
    void ReportWriteFailure(ServicesDatabase& database);

    std::filesystem::path _databaseFile;
    std::string _localPlayerName;

    // Main thread only.
    ServicesCoreState _coreState = ServicesCoreState::NotStarted;
    bool _signedIn = false;
    ServicesView _requestedView = ServicesView::None;
    std::vector<GatheredProgress> _gatheredProgress; // by identifier
    bool _progressPending = false;
    // The callbacks of the progress reports since the last batch, in request order; those
    // answered without a write carry their outcome.
    std::vector<std::pair<DoneCallback, std::optional<bool>>> _gatheredCallbacks;
    std::size_t _gatheredReports = 0; // with or without a callback, since the last batch
    std::vector<std::unique_ptr<ProgressBatch>> _batches; // every batch made; the jobs hold pointers
    std::vector<ProgressBatch*> _spareBatches;              // those back from the worker
    std::size_t _longestGatheredId = 0;                     // the room each batch's identifiers get
    std::vector<std::function<void()>> _arrived; // the replies Poll is running
    std::chrono::steady_clock::time_point _lastProgressWrite;

    // Worker only.
    std::unique_ptr<ServicesDatabase> _database;
    std::set<std::string> _completeInFile; // at 100 % in the open file: never written again
    bool _openAttempted = false;
    bool _failureLogged = false;

    // Shared, under _mutex.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    // A queue that keeps its room: taken from _jobsHead on, emptied when all are taken.
    std::vector<QueuedJob> _jobs;
    std::size_t _jobsHead = 0;
    std::vector<std::function<void()>> _replies;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Engine
