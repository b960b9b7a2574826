#pragma once

#include <toml++/toml.h>

#include <map>
#include <set>
#include <string>

namespace Zelvorin {

// The parsed document behind every ContentTable of one file, with the keys the loaders have
// asked for so far (found or not): per table, and per table path with the list indices left
// out ("enemy.Spider" for every enemy's Spider table), which gives the nearest known key for a
// block that a loader skipped.
struct ContentSourceData {
    std::string File;
    toml::table Document;
    mutable std::map<const toml::table*, std::set<std::string>> AskedByTable;
    mutable std::map<std::string, std::set<std::string>> AskedByPattern;
};

// "enemy[3].Spider" -> "enemy.Spider".
[[nodiscard]] std::string ContentPathPattern(const std::string& path);

} // namespace Zelvorin
