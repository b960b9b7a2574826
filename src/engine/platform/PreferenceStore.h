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
    Recovered,   // the file was damaged: a copy was kept aside and every readable key kept
    SetAside,    // nothing in the file could be read; it was renamed aside and defaults used
    Unusable,    // as SetAside or Recovered, but no copy could be kept: flushes are refused
};

// The player's key-value preferences: integer and float values per key, kept in memory and
// written to one file by an explicit Flush. Reads of an absent key give the caller's default.
// Keys that nobody reads are kept and written back. Main thread only.
class PreferenceStore {
public:
    // Reads the file at once, after removing a temporary file a killed flush left behind. A
    // damaged file with readable keys is copied to "<stem>.corrupt-<timestamp>" beside it and
    // its readable keys kept; a file with none is renamed there and the store starts empty.
    // Either is reported in one log line with the reason.
    explicit PreferenceStore(std::filesystem::path file);

    [[nodiscard]] PreferenceLoad LoadOutcome() const { return _loadOutcome; }
    // Where the damaged file was kept (SetAside, Recovered, or after NoteDamage); else empty.
    [[nodiscard]] const std::filesystem::path& SetAsidePath() const { return _setAsidePath; }
    [[nodiscard]] const std::filesystem::path& FilePath() const { return _file; }

    // The stored value, or defaultValue when the key is absent. A float stored where an int
    // is read is cut to a whole number within the int range (logged once per key, and the
    // file as loaded is kept aside, see NoteDamage); an int read as a float is taken as it is.
    [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) const;
    // The reader found a value it had to mend (out of range, the wrong type): keeps one copy
    // of the file as it was loaded aside, the first time only, so that the next flush does not
    // destroy what the player had. Returns where the copy is (empty when there is none).
    std::filesystem::path NoteDamage() const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // Stores a value in memory, replacing a value of either type. An empty key or a float
    // that is not finite is refused with a log line and nothing is changed.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);

    // Writes every value to disk: a temporary file beside the real one (created afresh, never
    // through a link), synced, then renamed over it, so the previous file survives any failure
    // or crash before the rename. False when nothing could be written; the values stay in
    // memory. The first failure is logged; later ones are not until a flush succeeds again.
    [[nodiscard]] bool Flush();

private:
    void Load();
    void SetAside(const std::string& reason);
    void Recover(const std::string& reason, int unreadLines);
    void ReportWrongType(std::string_view key) const;
    void ReportFlushFailure(const std::string& failure);

    std::filesystem::path _file;
    mutable std::filesystem::path _setAsidePath;
    PreferenceMap _values;
    PreferenceLoad _loadOutcome = PreferenceLoad::FirstLaunch;
    mutable std::set<std::string, std::less<>> _reportedWrongType;
    mutable std::string _loadedText; // the file as read, until a copy of it is kept or it is replaced
    bool _flushFailing = false;
};

// The temporary file a flush writes before renaming it over the store's file.
[[nodiscard]] std::filesystem::path PreferenceTemporaryPath(const std::filesystem::path& file);

} // namespace Engine
