#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>

namespace EngineTests {

// Runs one SQL statement on the file with a connection of the test's own (text, when given, is
// bound to ?1); returns the first column of the first row as an integer, or -1.
inline std::int64_t QueryNumber(const std::filesystem::path& file, const char* sql, const char* text = nullptr)
{
    sqlite3* database = nullptr;
    std::int64_t result = -1;
    if (sqlite3_open(file.c_str(), &database) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) == SQLITE_OK) {
            if (text != nullptr)
                sqlite3_bind_text(statement, 1, text, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                result = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return result;
}

} // namespace EngineTests
