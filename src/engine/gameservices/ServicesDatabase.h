#pragma once

#include "engine/gameservices/GameServicesTypes.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The SQLite file behind the local game services (the stand-in for the online ones). Every statement is prepared once and every
// value is bound, never spliced into SQL text. Used by one thread at a time (the services
// worker); failures are returned, and logged by the caller.
class ServicesDatabase {
public:
    ServicesDatabase();
    ServicesDatabase(const ServicesDatabase&) = delete;
    ServicesDatabase& operator=(const ServicesDatabase&) = delete;
    ~ServicesDatabase();

    // Opens or creates the file (and its folder) and its tables. A file that is not a database or
    // is damaged (SQLite's quick check finds a fault) is renamed aside ("<stem>.corrupt-<time>",
    // logged) and a new one created. False when the file cannot be opened or kept aside, or is
    // a database of a newer layout; LastError says why.
    [[nodiscard]] bool Open(const std::filesystem::path& file);
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] const std::string& LastError() const { return _lastError; }
    // The last failure was SQLite finding the file damaged or not a database.
    [[nodiscard]] bool LastFailureWasCorruption() const { return _corrupt; }
    // Closes the damaged file, renames it aside (logged) and opens a new one in its place.
    [[nodiscard]] bool ReplaceDamaged();

    // Every statement is stopped (and fails) once it has run this long: a file with an
    // endless trigger or a huge table must never hold the game, least of all when it quits.
    static constexpr int StatementTimeLimitMs = 1000;

    // Records that the local player signed in at the given time.
    [[nodiscard]] bool RecordSignIn(std::string_view playerName, std::int64_t atMs);
    // Keeps the score with its time and raises the leaderboard's best when it is higher.
    [[nodiscard]] bool AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t atMs);
    // Raises the achievement's progress (percent, clamped to 0..100) and stamps the unlock time
    // the first time it reaches 100.
    [[nodiscard]] bool ReportProgress(std::string_view achievementId, double percent, std::int64_t atMs);
    // ReportProgress for several achievements in one transaction (one write to the disk).
    [[nodiscard]] bool ReportProgress(std::span<const std::pair<std::string, double>> progress, std::int64_t atMs);

    // Keeps a finished run in the history, dropping all but the newest `keep` (one
    // transaction: a failure leaves the history as it was).
    [[nodiscard]] bool AddRun(const RunRecord& run, int keep);
    // The newest `count` runs, newest first; nullopt when the query failed.
    [[nodiscard]] std::optional<std::vector<RunRecord>> RunHistory(int count);

    // The leaderboard's best and its top scores; nullopt when the query failed.
    [[nodiscard]] std::optional<LeaderboardView> Leaderboard(std::string_view leaderboardId, int count);
    // Every achievement that has been reported, by identifier; nullopt when the query failed.
    [[nodiscard]] std::optional<std::vector<AchievementState>> Achievements();

private:
    // One attempt at Open; unusable is set when the file is not a database or is damaged.
    bool OpenOnce(const std::filesystem::path& file, bool& unusable);
    bool SetAsideAndReopen(const std::filesystem::path& file);
    struct Connection; // the SQLite handle and its prepared statements

    // Records the failure; stepResult, when given, is the failing statement's result code.
    bool Fail(const char* what, int stepResult = 0);
    std::nullopt_t FailQuery(const char* what);

    std::unique_ptr<Connection> _connection;
    std::filesystem::path _file;
    std::string _lastError;
    bool _corrupt = false;
};

} // namespace Engine
