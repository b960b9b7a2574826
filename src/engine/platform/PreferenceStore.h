#pragma once

#include "engine/platform/PreferenceFormat.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

// What opening the store found on disk.
enum class PreferenceLoad {
    FirstLaunch, // no file yet: every read gives its default
    Loaded,
    SetAside,    // the file could not be read or parsed; it was renamed aside and defaults used
    Unusable,    // as SetAside, but the file could not even be renamed: flushes are refused
};

// The player's key-value preferences: integer and float values per key, kept in memory and
// written to one file by an explicit Flush. Reads of an absent key give the caller's default.
// Keys that nobody reads are kept and written back. Main thread only.
class PreferenceStore {
public:
    // Reads the file at once. A bad file is renamed to "<stem>.corrupt-<timestamp>" beside it,
    // reported in one log line with the reason, and the store starts empty.
    explicit PreferenceStore(std::filesystem::path file);

    [[nodiscard]] PreferenceLoad LoadOutcome() const { return _loadOutcome; }
    // The path the bad file was renamed to when LoadOutcome is SetAside; empty otherwise.
    [[nodiscard]] const std::filesystem::path& SetAsidePath() const { return _setAsidePath; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return _file; }

    // The stored value, or defaultValue when the key is absent or holds the other type (the
    // latter is logged once per key).
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // Stores a value in memory, replacing a value of either type. An empty key or a float
    // that is not finite is refused with a log line and nothing is changed.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    // Writes every value to disk: a temporary file beside the real one, synced, then renamed
    // over it, so the previous file survives any failure or crash before the rename.
    // False (with a log line) when nothing could be written; the values stay in memory.
    [[nodiscard]] bool Flush();

private:
    void Load();
    void SetAside(const std::string& reason);
    void ReportWrongType(std::string_view key, std::string_view wanted) const;

    std::filesystem::path _file;
    std::filesystem::path _setAsidePath;
    PreferenceMap _values;
    PreferenceLoad _loadOutcome = PreferenceLoad::FirstLaunch;
    mutable std::set<std::string, std::less<>> _reportedWrongType;
};

// The temporary file a flush writes before renaming it over the store's file.
[[nodiscard]] std::filesystem::path PreferenceTemporaryPath(const std::filesystem::path& file);

} // namespace Engine
