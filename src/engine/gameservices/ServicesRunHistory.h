#pragma once

#include "engine/gameservices/GameServicesTypes.h"

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The run history's statements on an open services database: one row per finished run, the
// newest RunHistoryLength kept. Used only inside ServicesDatabase, on its thread; every value
// is bound. Failures return false (or nullopt) and leave the reason to sqlite3_errmsg.
class ServicesRunHistory {
public:
    ServicesRunHistory();
    ~ServicesRunHistory();
    ServicesRunHistory(const ServicesRunHistory&) = delete;
    ServicesRunHistory& operator=(const ServicesRunHistory&) = delete;

    // The table, for a new file and for a file of an older layout (its other rows untouched).
    static const char* CreateTable();

    [[nodiscard]] bool Prepare(sqlite3* database);
    // Finalizes the statements; before the database is closed.
    void Release();
    // Adds the run and drops the oldest beyond `keep`; the caller holds a transaction.
    [[nodiscard]] bool Add(const RunRecord& run, int keep);
    // The newest `count` runs, newest first.
    [[nodiscard]] std::optional<std::vector<RunRecord>> Read(int count);

private:
    struct Statements;
    std::unique_ptr<Statements> _statements;
};

} // namespace Engine
