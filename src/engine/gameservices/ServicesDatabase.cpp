// Layout: every submitted score is a row of leaderboard_scores (the history the views read);
// leaderboard_best holds one row per leaderboard so the best is one look-up, kept by an upsert
// that only replaces a lower score. Achievements are one row each, progress only ever raised.
// The layout version lives in PRAGMA user_version; a newer file is refused, not rewritten, and
// an older one is brought up to date in place: layout 2 added the run history, so a file of
// layout 1 gains the empty table and keeps every score and achievement it holds.
// Only the worker thread of GameServices uses a connection, so SQLite's own mutexes are off.
// A file that SQLite finds is not a database, or a damaged one, is renamed aside (with its
// write-ahead log) and a fresh database takes its place, as a broken profile is: at open (a
// quick check reads every page) and whenever a later statement finds damage. A progress
// handler stops any statement that runs longer than StatementTimeLimitMs.
#include "engine/gameservices/ServicesDatabase.h"

#include "engine/gameservices/ServicesRunHistory.h"

#include "engine/log/Log.h"
#include "engine/platform/UserDataFolder.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <fmt/format.h>

namespace Engine {

namespace {

constexpr int LayoutVersion = 2;

constexpr const char* CreateTables = R"sql(
CREATE TABLE IF NOT EXISTS players (
    name TEXT PRIMARY KEY,
    last_sign_in_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS leaderboard_scores (
    id INTEGER PRIMARY KEY,
    leaderboard TEXT NOT NULL,
    score INTEGER NOT NULL,
    submitted_at_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS leaderboard_scores_by_score
    ON leaderboard_scores (leaderboard, score DESC, submitted_at_ms);
CREATE TABLE IF NOT EXISTS leaderboard_best (
    leaderboard TEXT PRIMARY KEY,
    score INTEGER NOT NULL,
    submitted_at_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS achievements (
    achievement TEXT PRIMARY KEY,
    progress_percent REAL NOT NULL,
    unlocked_at_ms INTEGER,
    updated_at_ms INTEGER NOT NULL);
)sql";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement when a use of it ends, however it ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse()
    {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    void Bind(int index, std::string_view text)
    {
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, std::int64_t value) { sqlite3_bind_int64(_statement, index, value); }
    void Bind(int index, double value) { sqlite3_bind_double(_statement, index, value); }
    [[nodiscard]] int Step() { return sqlite3_step(_statement); }
    [[nodiscard]] sqlite3_stmt* Raw() const { return _statement; }

private:
    sqlite3_stmt* _statement;
};

// A writing step's result as a failure code: SQLITE_OK when it ran to the end. Kept so the
// failure can be reported after the statements are reset.
int StepFailure(int stepResult)
{
    return stepResult == SQLITE_DONE ? SQLITE_OK : stepResult;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
                : std::string();
}

} // namespace

struct ServicesDatabase::Connection {
    sqlite3* Database = nullptr;
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
    Statement SignIn;
    Statement InsertScore;
    Statement RaiseBest;
    Statement RaiseProgress;
    Statement SelectBest;
    Statement SelectTopScores;
    Statement SelectAchievements;
    ServicesRunHistory History;

    ~Connection()
    {
        SignIn.reset();
        InsertScore.reset();
        RaiseBest.reset();
        RaiseProgress.reset();
        SelectBest.reset();
        SelectTopScores.reset();
        SelectAchievements.reset();
        History.Release();
        sqlite3_close(Database);
    }

    bool Prepare(Statement& statement, const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        const bool ok = sqlite3_prepare_v3(Database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    }

    bool PrepareAll()
    {
        return Prepare(SignIn, "INSERT INTO players (name, last_sign_in_ms) VALUES (?1, ?2) "
                               "ON CONFLICT (name) DO UPDATE SET last_sign_in_ms = excluded.last_sign_in_ms") &&
               Prepare(InsertScore,
                       "INSERT INTO leaderboard_scores (leaderboard, score, submitted_at_ms) VALUES (?1, ?2, ?3)") &&
               Prepare(RaiseBest, "INSERT INTO leaderboard_best (leaderboard, score, submitted_at_ms) "
                                  "VALUES (?1, ?2, ?3) ON CONFLICT (leaderboard) DO UPDATE SET "
                                  "score = excluded.score, submitted_at_ms = excluded.submitted_at_ms "
                                  "WHERE excluded.score > leaderboard_best.score") &&
               Prepare(RaiseProgress,
                       "INSERT INTO achievements (achievement, progress_percent, unlocked_at_ms, updated_at_ms) "
                       "VALUES (?1, ?2, CASE WHEN ?2 >= 100.0 THEN ?3 END, ?3) "
                       "ON CONFLICT (achievement) DO UPDATE SET "
                       "progress_percent = max(progress_percent, excluded.progress_percent), "
                       "unlocked_at_ms = coalesce(unlocked_at_ms, excluded.unlocked_at_ms), "
                       "updated_at_ms = excluded.updated_at_ms") &&
               Prepare(SelectBest, "SELECT score, submitted_at_ms FROM leaderboard_best WHERE leaderboard = ?1") &&
               Prepare(SelectTopScores, "SELECT score, submitted_at_ms FROM leaderboard_scores WHERE leaderboard = ?1 "
                                        "ORDER BY score DESC, submitted_at_ms ASC, id ASC LIMIT ?2") &&
               Prepare(SelectAchievements, "SELECT achievement, progress_percent, unlocked_at_ms FROM achievements "
                                           "ORDER BY achievement") &&
               History.Prepare(Database);
    }

    bool Execute(const char* sql)
    {
        StartClock();
        return sqlite3_exec(Database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Each use of the database starts the time limit of its statements afresh.
    void StartClock() { Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(StatementTimeLimitMs); }

    static int Progress(void* self)
    {
        return std::chrono::steady_clock::now() > static_cast<Connection*>(self)->Deadline ? 1 : 0;
    }

    // "ok", or the first fault the quick check finds.
    std::string QuickCheck()
    {
        StartClock();
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(Database, "PRAGMA quick_check(1)", -1, &raw, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(Database);
        Statement statement(raw);
        const int step = sqlite3_step(raw);
        if (step == SQLITE_ROW)
            return ColumnText(raw, 0);
        // Only damage counts: a check cut short by the time limit or a busy file is no verdict.
        const int code = step & 0xFF;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? std::string(sqlite3_errmsg(Database)) : "ok";
    }

    int UserVersion()
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(Database, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK)
            return -1;
        Statement statement(raw);
        return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : -1;
    }
};

ServicesDatabase::ServicesDatabase() = default;
ServicesDatabase::~ServicesDatabase() = default;

bool ServicesDatabase::Fail(const char* what, int stepResult)
{
    const bool connected = _connection && _connection->Database;
    // A statement's own result wins: resetting the other statements of a transaction rewrites
    // the connection's last error with theirs.
    const bool fromStep = stepResult != SQLITE_OK;
    const char* reason = fromStep ? sqlite3_errstr(stepResult) : connected ? sqlite3_errmsg(_connection->Database) : "no database";
    const int code = fromStep ? stepResult & 0xFF : connected ? sqlite3_errcode(_connection->Database) & 0xFF : SQLITE_OK;
    _corrupt = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    _lastError = fmt::format("{}: {}", what, reason);
    return false;
}

std::nullopt_t ServicesDatabase::FailQuery(const char* what)
{
    Fail(what);
    return std::nullopt;
}

bool ServicesDatabase::Open(const std::filesystem::path& file)
{
    _file = file;
    bool unusable = false;
    if (OpenOnce(file, unusable))
        return true;
    if (!unusable)
        return false;
    return SetAsideAndReopen(file);
}

bool ServicesDatabase::ReplaceDamaged()
{
    _connection.reset();
    return !_file.empty() && SetAsideAndReopen(_file);
}

bool ServicesDatabase::SetAsideAndReopen(const std::filesystem::path& file)
{
    const std::string reason = _lastError;
    const auto aside = CorruptAsidePath(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        _lastError = fmt::format("{}; it cannot be kept aside ({}), so it is left as it is", reason, error.message());
        return false;
    }
    for (const char* sidecar : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(file.string() + sidecar, aside.string() + sidecar, ignored);
    }
    Engine::Log::Warn("Local game services database {} is unusable ({}); kept as {} and starting a new one", file.string(),
                 reason, aside.string());
    bool unusable = false;
    return OpenOnce(file, unusable);
}

bool ServicesDatabase::OpenOnce(const std::filesystem::path& file, bool& unusable)
{
    unusable = false;
    if (const auto folder = file.parent_path(); !folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            _lastError = fmt::format("cannot create the folder {}: {}", folder.string(), error.message());
            return false;
        }
    }
    _connection = std::make_unique<Connection>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const bool opened = sqlite3_open_v2(file.c_str(), &_connection->Database, flags, nullptr) == SQLITE_OK;
    if (opened) {
        sqlite3_progress_handler(_connection->Database, 1000, &Connection::Progress, _connection.get());
        sqlite3_busy_timeout(_connection->Database, 2000);
        // Write-ahead logging makes a report an append without a sync of its own; a power cut
        // may lose the last reports but never leaves the file inconsistent. Best effort: a
        // file system without shared memory keeps the default journal.
        _connection->Execute("PRAGMA journal_mode = WAL");
        _connection->Execute("PRAGMA synchronous = NORMAL");
    }
    const int version = opened ? _connection->UserVersion() : -1;
    bool ok = opened && version >= 0;
    if (ok && version > LayoutVersion) {
        _lastError = fmt::format("the file was written by a newer game (layout {})", version);
        _connection.reset();
        return false;
    }
    if (ok) {
        if (const std::string check = _connection->QuickCheck(); check != "ok") {
            _lastError = fmt::format("the file is damaged ({})", check);
            _connection.reset();
            unusable = true;
            return false;
        }
    }
    ok = ok && _connection->Execute(CreateTables) && _connection->Execute(ServicesRunHistory::CreateTable()) &&
         _connection->Execute(fmt::format("PRAGMA user_version = {}", LayoutVersion).c_str()) &&
         _connection->PrepareAll();
    if (!ok) {
        const int code = _connection->Database ? sqlite3_errcode(_connection->Database) & 0xFF : SQLITE_OK;
        unusable = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        Fail(opened ? "cannot use the database" : "cannot open the database");
        _connection.reset();
    }
    return ok;
}

bool ServicesDatabase::IsOpen() const
{
    return _connection != nullptr;
}

bool ServicesDatabase::RecordSignIn(std::string_view playerName, std::int64_t atMs)
{
    if (!_connection)
        return Fail("not open");
    _connection->StartClock();
    StatementUse use(_connection->SignIn.get());
    use.Bind(1, playerName);
    use.Bind(2, atMs);
    return use.Step() == SQLITE_DONE || Fail("cannot record the sign-in");
}

bool ServicesDatabase::AddScore(std::string_view leaderboardId, std::int64_t score, std::int64_t atMs)
{
    if (!_connection)
        return Fail("not open");
    if (!_connection->Execute("BEGIN IMMEDIATE"))
        return Fail("cannot start writing a score");
    int failed = SQLITE_OK;
    {
        StatementUse insert(_connection->InsertScore.get());
        insert.Bind(1, leaderboardId);
        insert.Bind(2, score);
        insert.Bind(3, atMs);
        StatementUse best(_connection->RaiseBest.get());
        best.Bind(1, leaderboardId);
        best.Bind(2, score);
        best.Bind(3, atMs);
        failed = StepFailure(insert.Step());
        if (failed == SQLITE_OK)
            failed = StepFailure(best.Step());
    }
    if (failed == SQLITE_OK && _connection->Execute("COMMIT"))
        return true;
    Fail("cannot write a score", failed);
    _connection->Execute("ROLLBACK");
    return false;
}

bool ServicesDatabase::ReportProgress(std::string_view achievementId, double percent, std::int64_t atMs)
{
    if (!_connection)
        return Fail("not open");
    _connection->StartClock();
    StatementUse use(_connection->RaiseProgress.get());
    use.Bind(1, achievementId);
    use.Bind(2, std::clamp(percent, 0.0, 100.0));
    use.Bind(3, atMs);
    return use.Step() == SQLITE_DONE || Fail("cannot write achievement progress");
}

bool ServicesDatabase::ReportProgress(std::span<const std::pair<std::string, double>> progress, std::int64_t atMs)
{
    if (!_connection)
        return Fail("not open");
    if (!_connection->Execute("BEGIN IMMEDIATE"))
        return Fail("cannot start writing achievement progress");
    int failed = SQLITE_OK;
    for (const auto& [id, percent] : progress) {
        if (failed != SQLITE_OK)
            break;
        StatementUse use(_connection->RaiseProgress.get());
        use.Bind(1, std::string_view(id));
        use.Bind(2, std::clamp(percent, 0.0, 100.0));
        use.Bind(3, atMs);
        failed = StepFailure(use.Step());
    }
    if (failed == SQLITE_OK && _connection->Execute("COMMIT"))
        return true;
    Fail("cannot write achievement progress", failed);
    _connection->Execute("ROLLBACK");
    return false;
}

bool ServicesDatabase::AddRun(const RunRecord& run, int keep)
{
    if (!_connection)
        return Fail("not open");
    if (!_connection->Execute("BEGIN IMMEDIATE"))
        return Fail("cannot start writing the run history");
    if (_connection->History.Add(run, keep) && _connection->Execute("COMMIT"))
        return true;
    Fail("cannot write the run history");
    _connection->Execute("ROLLBACK");
    return false;
}

std::optional<std::vector<RunRecord>> ServicesDatabase::RunHistory(int count)
{
    if (!_connection)
        return FailQuery("not open");
    _connection->StartClock();
    auto runs = _connection->History.Read(count);
    if (!runs)
        return FailQuery("cannot read the run history");
    return runs;
}

std::optional<LeaderboardView> ServicesDatabase::Leaderboard(std::string_view leaderboardId, int count)
{
    if (!_connection)
        return FailQuery("not open");
    _connection->StartClock();
    LeaderboardView view{std::string(leaderboardId), std::nullopt, {}};
    {
        StatementUse best(_connection->SelectBest.get());
        best.Bind(1, leaderboardId);
        const int step = best.Step();
        if (step == SQLITE_ROW)
            view.Best = ScoreEntry{sqlite3_column_int64(best.Raw(), 0), sqlite3_column_int64(best.Raw(), 1)};
        else if (step != SQLITE_DONE)
            return FailQuery("cannot read a leaderboard");
    }
    StatementUse top(_connection->SelectTopScores.get());
    top.Bind(1, leaderboardId);
    top.Bind(2, static_cast<std::int64_t>(std::max(count, 0)));
    int step = SQLITE_ROW;
    while ((step = top.Step()) == SQLITE_ROW)
        view.TopScores.push_back({sqlite3_column_int64(top.Raw(), 0), sqlite3_column_int64(top.Raw(), 1)});
    if (step != SQLITE_DONE)
        return FailQuery("cannot read a leaderboard");
    return view;
}

std::optional<std::vector<AchievementState>> ServicesDatabase::Achievements()
{
    if (!_connection)
        return FailQuery("not open");
    _connection->StartClock();
    std::vector<AchievementState> states;
    StatementUse use(_connection->SelectAchievements.get());
    int step = SQLITE_ROW;
    while ((step = use.Step()) == SQLITE_ROW) {
        AchievementState state{ColumnText(use.Raw(), 0), sqlite3_column_double(use.Raw(), 1), std::nullopt};
        if (sqlite3_column_type(use.Raw(), 2) != SQLITE_NULL)
            state.UnlockedAtMs = sqlite3_column_int64(use.Raw(), 2);
        states.push_back(std::move(state));
    }
    if (step != SQLITE_DONE)
        return FailQuery("cannot read achievements");
    return states;
}

} // namespace Engine
