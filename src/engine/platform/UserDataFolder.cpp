/*
 * Decides where the game's files live, creates that folder, and finds free names for damaged
 * files. Environment variables are read through a lookup function, so the folder choice can be run
 * against any set of values. Choosing a folder does not create it; that is left to EnsureFolder.
 */
#include "engine/platform/UserDataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* GameFolderName = "vostremar";

std::filesystem::path AbsoluteFromVariable(const EnvironmentLookup& environment, const char* name)
{
    const char* value = environment ? environment(name) : nullptr;
    if (value == nullptr || *value == '\0')
        return {};
    std::filesystem::path path(value);
    // A relative path is returned as empty, which the caller treats like an unset variable and
    // moves on to its next choice.
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

EnvironmentLookup SystemEnvironment()
{
    return [](const char* name) -> const char* { return std::getenv(name); };
}

std::filesystem::path ResolveUserDataFolder(const std::filesystem::path& overrideFolder,
                                            const EnvironmentLookup& environment)
{
    if (!overrideFolder.empty())
        return overrideFolder;
    if (auto xdg = AbsoluteFromVariable(environment, "XDG_DATA_HOME"); !xdg.empty())
        return xdg / GameFolderName;
    if (auto home = AbsoluteFromVariable(environment, "HOME"); !home.empty())
        return home / ".local" / "share" / GameFolderName;
    // Gives "./.vostremar", which depends on the working directory.
    return std::filesystem::path(".") / (std::string(".") + GameFolderName);
}

bool EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return true;
    std::filesystem::create_directories(folder, error);
    // The error code is tested instead of the return value, because create_directories also
    // returns false when the folder already exists.
    if (!error && std::filesystem::is_directory(folder, error))
        return true;
    // Every save asks again; the player hears of a folder that cannot be made once.
    Engine::Log::ErrorOnce("data folder " + folder.string(), "Cannot create the data folder {}: {}", folder.string(),
                           error ? error.message() : std::string("a file of that name is in the way"));
    return false;
}

std::filesystem::path CorruptAsidePath(const std::filesystem::path& file)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The stem drops the extension: "save.json" becomes "save.corrupt-" and the time stamp.
    const auto base = file.parent_path() / (file.stem().string() + ".corrupt-" + stamp);
    std::error_code error;
    auto candidate = base;
    // Each try starts again from base, so the suffixes do not pile up. The name is only looked up,
    // not reserved, and a failing lookup ends the loop.
    for (int suffix = 2; std::filesystem::exists(candidate, error); ++suffix)
        candidate = base.string() + "-" + std::to_string(suffix);
    return candidate;
}

} // namespace Engine
