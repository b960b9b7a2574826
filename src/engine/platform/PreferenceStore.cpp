// A flush never edits the real file in place: it writes "<file>.tmp", syncs it, renames it over
// the real file (atomic on POSIX file systems) and syncs the folder so the rename itself is
// durable. A crash at any point leaves either the old file or the new one, never half of one.
// A file that cannot be read is never overwritten blindly: it is renamed aside first, and when
// even that fails the store refuses to flush rather than destroy what may be the player's data.
// A damaged file that still holds readable keys is copied aside instead and its keys kept: one
// bad line must not cost a player every other value. The temporary file is created with
// O_EXCL | O_NOFOLLOW, so a link planted in its place is never followed.
#include "engine/platform/PreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/platform/UserDataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

namespace Engine {

namespace {

// Far above any real profile; a bigger file is not ours.
constexpr std::uintmax_t MaximumFileBytes = 1u << 20;

struct FileText {
    std::optional<std::string> Text;
    std::string Error;
};

FileText ReadWholeFile(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {std::nullopt, "it is not a regular file"};
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return {std::nullopt, error.message()};
    if (size > MaximumFileBytes)
        return {std::nullopt, fmt::format("it is {} bytes long, too long for preferences", size)};
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream.good() && !stream.eof())
        return {std::nullopt, "reading it failed"};
    return {text.str(), {}};
}

bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Creates path afresh: never through a link, never into an existing file. A file or link left
// at the name (a killed flush, or planted) is removed first; a folder there is a failure.
int CreateFresh(const std::filesystem::path& path)
{
    constexpr int Flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(path.c_str(), Flags, 0644);
    if (descriptor < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0)
        descriptor = ::open(path.c_str(), Flags, 0644);
    return descriptor;
}

// Writes text to a fresh temporary file and syncs it; returns the failure, empty on success.
std::string WriteSyncedFile(const std::filesystem::path& path, std::string_view text)
{
    const int descriptor = CreateFresh(path);
    if (descriptor < 0)
        return fmt::format("cannot create {}: {}", path.string(), std::strerror(errno));
    const bool written = WriteAll(descriptor, text) && ::fsync(descriptor) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return fmt::format("cannot write {}: {}", path.string(), std::strerror(written ? errno : writeErrno));
    }
    return {};
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// A whole number within the int range: a float stored where an int belongs.
std::int32_t SaturatedInt(float value)
{
    if (!(value > static_cast<float>(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

std::filesystem::path PreferenceTemporaryPath(const std::filesystem::path& file)
{
    return file.string() + ".tmp";
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file))
{
    // A temporary file is only ever left by a flush that was killed; it holds nothing the
    // real file lacks. (Only one game uses a data folder at a time: see DataFolderLock.)
    const auto temporary = PreferenceTemporaryPath(_file);
    std::error_code error;
    if (const auto type = std::filesystem::symlink_status(temporary, error).type();
        type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
        std::filesystem::remove(temporary, error);
    Load();
}

void PreferenceStore::Load()
{
    std::error_code error;
    const bool present = std::filesystem::symlink_status(_file, error).type() != std::filesystem::file_type::not_found;
    if (!present) {
        _loadOutcome = PreferenceLoad::FirstLaunch;
        return;
    }
    FileText file = ReadWholeFile(_file);
    if (!file.Text) {
        SetAside(file.Error);
        return;
    }
    PreferenceParse parse = ParsePreferences(*file.Text);
    if (!parse.Ok && parse.Values.empty()) {
        SetAside(parse.Error);
        return;
    }
    _values = std::move(parse.Values);
    _loadOutcome = PreferenceLoad::Loaded;
    _loadedText = std::move(*file.Text);
    if (!parse.Ok)
        Recover(parse.Error, parse.UnreadLines);
}

void PreferenceStore::Recover(const std::string& reason, int unreadLines)
{
    const auto copy = NoteDamage();
    if (copy.empty()) {
        _loadOutcome = PreferenceLoad::Unusable;
        Engine::Log::Error("Preferences file {} is damaged ({}) and no copy of it can be kept; using the {} values "
                      "that could be read and leaving the file untouched",
                      _file.string(), reason, _values.size());
        return;
    }
    _loadOutcome = PreferenceLoad::Recovered;
    Engine::Log::Warn("Preferences file {} is damaged ({}; {} line(s) unread); kept a copy as {} and the {} values "
                 "that could be read",
                 _file.string(), reason, unreadLines, copy.string(), _values.size());
}

std::filesystem::path PreferenceStore::NoteDamage() const
{
    if (!_setAsidePath.empty() || _loadedText.empty())
        return _setAsidePath;
    const auto aside = CorruptAsidePath(_file);
    if (const auto failure = WriteSyncedFile(aside, _loadedText); !failure.empty()) {
        Engine::Log::Error("Preferences: cannot keep a copy of the damaged file: {}", failure);
        return {};
    }
    _setAsidePath = aside;
    _loadedText.clear();
    return _setAsidePath;
}

void PreferenceStore::SetAside(const std::string& reason)
{
    _values.clear();
    const auto aside = CorruptAsidePath(_file);
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        _loadOutcome = PreferenceLoad::Unusable;
        Engine::Log::Error("Preferences file {} is unusable ({}) and cannot be moved aside ({}); using "
                      "defaults and leaving it untouched",
                      _file.string(), reason, error.message());
        return;
    }
    _loadOutcome = PreferenceLoad::SetAside;
    _setAsidePath = aside;
    Engine::Log::Warn("Preferences file {} is unusable ({}); kept as {} and using defaults", _file.string(), reason,
                 aside.string());
}

void PreferenceStore::ReportWrongType(std::string_view key) const
{
    if (_reportedWrongType.contains(key))
        return;
    _reportedWrongType.emplace(key);
    const auto copy = NoteDamage();
    Engine::Log::Warn("Preference '{}' is stored as a float, not an integer; using its whole part{}", key,
                 copy.empty() ? std::string() : " (the file as it was is kept as " + copy.string() + ")");
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&found->second))
        return *value;
    ReportWrongType(key);
    return SaturatedInt(std::get<float>(found->second));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return defaultValue;
    if (const auto* value = std::get_if<float>(&found->second))
        return *value;
    return static_cast<float>(std::get<std::int32_t>(found->second));
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return _values.contains(key);
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    if (key.empty()) {
        Engine::Log::Error("A preference needs a key; the integer {} was not stored", value);
        return;
    }
    _values.insert_or_assign(std::string(key), PreferenceValue(static_cast<std::int32_t>(value)));
    _reportedWrongType.erase(std::string(key));
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    if (key.empty() || !std::isfinite(value)) {
        Engine::Log::Error("Preference '{}' refused: {}", key, key.empty() ? "empty key" : "the value is not finite");
        return;
    }
    _values.insert_or_assign(std::string(key), PreferenceValue(value));
    _reportedWrongType.erase(std::string(key));
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    if (const auto found = _values.find(key); found != _values.end())
        _values.erase(found);
}

void PreferenceStore::ReportFlushFailure(const std::string& failure)
{
    if (!_flushFailing)
        Engine::Log::Error("Preferences not saved ({}); the previous file is kept as it was", failure);
    _flushFailing = true;
}

bool PreferenceStore::Flush()
{
    if (_loadOutcome == PreferenceLoad::Unusable) {
        ReportFlushFailure(_file.string() + " is damaged and no copy of it could be kept, so it is left untouched");
        return false;
    }
    const auto folder = _file.parent_path();
    if (!folder.empty() && !EnsureFolder(folder)) {
        _flushFailing = true; // EnsureFolder said why
        return false;
    }
    const auto temporary = PreferenceTemporaryPath(_file);
    if (const auto failure = WriteSyncedFile(temporary, FormatPreferences(_values)); !failure.empty()) {
        ReportFlushFailure(failure);
        return false;
    }
    if (::rename(temporary.c_str(), _file.c_str()) != 0) {
        ReportFlushFailure(fmt::format("cannot replace {}: {}", _file.string(), std::strerror(errno)));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(folder);
    _flushFailing = false;
    _loadedText.clear(); // the file it was read from is gone
    return true;
}

} // namespace Engine
