#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored preference: an integer or a float.
using PreferenceValue = std::variant<std::int32_t, float>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The outcome of reading a preferences file: the values, or why the text was refused.
struct PreferenceParse {
    bool Ok = false;
    PreferenceMap Values;
    std::string Error; // "line 4: ..." when not Ok
};

// The text of a preferences file: a header line, one "int <key> = <value>" or
// "float <key> = <value>" line per key in key order, and an "end" line that shows the file
// is whole. Floats are written in their shortest form that reads back to the same value.
[[nodiscard]] std::string FormatPreferences(const PreferenceMap& values);

// Reads text written by FormatPreferences. Anything else is refused with the line and reason:
// a missing header or end line (a truncated file), an unknown type, a bad number, a number out
// of range or not finite, a key written twice, a key that is not validly encoded.
[[nodiscard]] PreferenceParse ParsePreferences(std::string_view text);

// Keys are written percent-encoded: every byte outside A-Z a-z 0-9 _ . - becomes %XX, so a
// key may hold blanks, '=', '%', line feeds or any other byte and still fit on one line.
[[nodiscard]] std::string EncodePreferenceKey(std::string_view key);
// False when the text holds a byte that encoding never writes or a broken %XX.
[[nodiscard]] bool DecodePreferenceKey(std::string_view text, std::string& key);

} // namespace Engine
