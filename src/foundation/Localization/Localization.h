#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zelvorin {

// The parsed text table: one element per text key, each holding its texts by language key.
// The process keeps one (LocalizationManager::Localization()); Localize(key) reads that one.
class Localization {
public:
    // One row of the table: the texts of one key, in the order of the table's columns.
    class Element {
    public:
        std::string Key;
        // Language key and text, in column order (the fall-back to "the first column" needs it).
        std::vector<std::pair<std::string, std::string>> Values;

        // Adds the text of one language; false (nothing changed) when that language has one.
        bool AddValue(std::string languageKey, std::string text);
        // The text of exactly this language, or null.
        [[nodiscard]] const std::string* FindValue(std::string_view languageKey) const;
        // The text for the language, else English, else Russian, else the first column, else
        // "<Key>" ("<EMPTY>" when the key is empty). An empty cell is a text like any other.
        [[nodiscard]] std::string GetValue(std::string_view languageCode) const;
    };

    std::map<std::string, Element, std::less<>> Elements;

    // The text of a key (trimmed of blanks at both ends) in the language the system uses now,
    // from the process's table; "<key>" when the key is not in it (or nothing was loaded).
    [[nodiscard]] static std::string Localize(std::string_view key);
    // The same lookup in this table, for one language key.
    [[nodiscard]] std::string Lookup(std::string_view key, std::string_view languageKey) const;

    // The key without blanks (spaces, tabs, line ends) at either end.
    [[nodiscard]] static std::string_view Trim(std::string_view key);
};

} // namespace Zelvorin
