// The newest runs are those with the highest row id: AUTOINCREMENT never hands an id out twice,
// so a clock set back (or two runs ending in the same millisecond) cannot reorder or drop the
// wrong row, as ordering by the end time could.
#include "engine/gameservices/ServicesRunHistory.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace Engine {

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement and its bindings when a use of it ends, however it ends.
struct Reset {
    // Borrowed from a Statement, which stays its owner; the guard must end before that Statement
    // is finalized.
    sqlite3_stmt* Raw;
    ~Reset()
    {
        // Resetting ends the run and lets the statement be stepped again, but it keeps the bound
        // values, so those are cleared separately.
        sqlite3_reset(Raw);
        sqlite3_clear_bindings(Raw);
    }
};

bool PrepareStatement(sqlite3* database, Statement& statement, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    const bool ok = sqlite3_prepare_v3(database, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
    // Stored even on failure: SQLite then sets raw to null, which leaves the holder empty.
    statement.reset(raw);
    return ok;
}

} // namespace

struct ServicesRunHistory::Statements {
    Statement Insert;
    Statement Trim;
    Statement Select;
};

// The constructor and destructor are defined here because the unique_ptr needs the complete
// Statements type to destroy it, and the header only declares it.
ServicesRunHistory::ServicesRunHistory() = default;
ServicesRunHistory::~ServicesRunHistory() = default;

// Add and Read fail from here on until Prepare builds a new set.
void ServicesRunHistory::Release() { _statements.reset(); }

const char* ServicesRunHistory::CreateTable()
{
    return R"sql(
CREATE TABLE IF NOT EXISTS run_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    ended_at_ms INTEGER NOT NULL,
    survived_seconds REAL NOT NULL,
    level INTEGER NOT NULL,
    kills INTEGER NOT NULL,
    weapon TEXT NOT NULL,
    money INTEGER NOT NULL);
)sql";
}

bool ServicesRunHistory::Prepare(sqlite3* database)
{
    // The table must already exist, since SQLite looks up table and column names while preparing.
    _statements = std::make_unique<Statements>();
    // Trim keeps the ?1 highest ids: with rows 4 to 8 and a limit of 3, the subquery gives 8, 7
    // and 6, so 4 and 5 go. A limit of 0 would delete every row, a negative one none.
    return PrepareStatement(database, _statements->Insert,
                           "INSERT INTO run_history (ended_at_ms, survived_seconds, level, kills, weapon, money) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)") &&
           PrepareStatement(database, _statements->Trim,
                           "DELETE FROM run_history WHERE id NOT IN "
                           "(SELECT id FROM run_history ORDER BY id DESC LIMIT ?1)") &&
           PrepareStatement(database, _statements->Select,
                           "SELECT ended_at_ms, survived_seconds, level, kills, weapon, money FROM run_history "
                           "ORDER BY id DESC LIMIT ?1");
}

bool ServicesRunHistory::Add(const RunRecord& run, int keep)
{
    if (!_statements)
        return false;
    {
        // The inner block resets the insert before the trim starts.
        sqlite3_stmt* insert = _statements->Insert.get();
        const Reset reset {insert};
        sqlite3_bind_int64(insert, 1, run.EndedAtMs);
        sqlite3_bind_double(insert, 2, run.SurvivedSeconds);
        sqlite3_bind_int(insert, 3, run.Level);
        sqlite3_bind_int(insert, 4, run.Kills);
        // The length is passed in bytes, and SQLITE_TRANSIENT makes SQLite take its own copy of
        // the text.
        sqlite3_bind_text(insert, 5, run.Weapon.data(), static_cast<int>(run.Weapon.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 6, run.Money);
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
    }
    sqlite3_stmt* trim = _statements->Trim.get();
    const Reset reset {trim};
    sqlite3_bind_int(trim, 1, keep);
    // When only the trim fails, the new row is already in, so undoing it is up to the caller's
    // transaction.
    return sqlite3_step(trim) == SQLITE_DONE;
}

std::optional<std::vector<RunRecord>> ServicesRunHistory::Read(int count)
{
    if (!_statements)
        return std::nullopt;
    sqlite3_stmt* select = _statements->Select.get();
    const Reset reset {select};
    sqlite3_bind_int(select, 1, count);
    std::vector<RunRecord> runs;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        // Column numbers follow the order of the SELECT list in Prepare; change both together.
        RunRecord run;
        run.EndedAtMs = sqlite3_column_int64(select, 0);
        run.SurvivedSeconds = sqlite3_column_double(select, 1);
        run.Level = sqlite3_column_int(select, 2);
        run.Kills = sqlite3_column_int(select, 3);
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. A
        // null leaves the weapon empty.
        if (const auto* text = sqlite3_column_text(select, 4))
            run.Weapon.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(select, 4)));
        run.Money = sqlite3_column_int64(select, 5);
        runs.push_back(std::move(run));
    }
    // An empty table ends with SQLITE_DONE at once and gives an empty list; an error part way
    // discards the rows already read.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return runs;
}

} // namespace Engine
