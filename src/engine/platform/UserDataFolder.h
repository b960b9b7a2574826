#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace Engine {

// Reads one environment variable; returns null when it is unset. Tests pass their own.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The process environment (std::getenv).
[[nodiscard]] EnvironmentLookup SystemEnvironment();

// Where the game keeps its files: the override when not empty, else $XDG_DATA_HOME/vostremar,
// else $HOME/.local/share/vostremar. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
// With neither variable usable the result is the relative folder ".vostremar".
[[nodiscard]] std::filesystem::path ResolveUserDataFolder(const std::filesystem::path& overrideFolder,
                                                          const EnvironmentLookup& environment);

// Creates the folder and its parents when missing. False when it cannot be created or the
// path names something that is not a folder; logged the first time for each folder only.
[[nodiscard]] bool EnsureFolder(const std::filesystem::path& folder);

// A free name beside file for keeping an unusable copy of it: "<stem>.corrupt-<local time>",
// with "-2", "-3", ... appended while that name is taken.
[[nodiscard]] std::filesystem::path CorruptAsidePath(const std::filesystem::path& file);

} // namespace Engine
