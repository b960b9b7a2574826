// A flush never edits the real file in place: it writes "<file>.tmp", syncs it, renames it over
// the real file (atomic on POSIX file systems) and syncs the folder so the rename itself is
// durable. A crash at any point leaves either the old file or the new one, never half of one.
// A file that cannot be read is never overwritten blindly: it is renamed aside first, and when
// even that fails the store refuses to flush rather than destroy what may be the player's data.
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

// Writes text to a fresh temporary file and syncs it; returns the failure, empty on success.
std::string WriteSyncedFile(const std::filesystem::path& path, std::string_view text)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

} // namespace

std::filesystem::path PreferenceTemporaryPath(const std::filesystem::path& file)
{
    return file.string() + ".tmp";
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file))
{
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
    if (!parse.Ok) {
        SetAside(parse.Error);
        return;
    }
    _values = std::move(parse.Values);
    _loadOutcome = PreferenceLoad::Loaded;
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

void PreferenceStore::ReportWrongType(std::string_view key, std::string_view wanted) const
{
    if (_reportedWrongType.contains(key))
        return;
    _reportedWrongType.emplace(key);
    Engine::Log::Warn("Preference '{}' is not stored as {}; using the default", key, wanted);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return defaultValue;
    if (const auto* value = std::get_if<std::int32_t>(&found->second))
        return *value;
    ReportWrongType(key, "an integer");
    return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
        return defaultValue;
    if (const auto* value = std::get_if<float>(&found->second))
        return *value;
    ReportWrongType(key, "a float");
    return defaultValue;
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

bool PreferenceStore::Flush()
{
    if (_loadOutcome == PreferenceLoad::Unusable) {
        Engine::Log::Error("Preferences not saved: {} could not be moved aside and is left untouched", _file.string());
        return false;
    }
    const auto folder = _file.parent_path();
    if (!folder.empty() && !EnsureFolder(folder))
        return false;
    const auto temporary = PreferenceTemporaryPath(_file);
    if (const auto failure = WriteSyncedFile(temporary, FormatPreferences(_values)); !failure.empty()) {
        Engine::Log::Error("Preferences not saved: {}", failure);
        return false;
    }
    if (::rename(temporary.c_str(), _file.c_str()) != 0) {
        Engine::Log::Error("Preferences not saved: cannot replace {}: {}", _file.string(), std::strerror(errno));
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(folder);
    return true;
}

} // namespace Engine
