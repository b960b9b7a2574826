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

// The outcome of reading a preferences file. Ok only for a whole, clean file; otherwise
// Values still holds every entry that could be read and Error the first fault.
struct PreferenceParse {
    bool Ok = false;
    PreferenceMap Values;
    std::string Error;      // "line 4: ..." when not Ok
    int UnreadLines = 0;    // lines that were refused (their keys are not in Values)
};

// The text of a preferences file: a header line, one "int <key> = <value>" or
// "float <key> = <value>" line per key in key order, and an "end" line that shows the file
// is whole. Floats are written in their shortest form that reads back to the same value.
[[nodiscard]] std::string FormatPreferences(const PreferenceMap& values);

// Reads text written by FormatPreferences; CR-LF line ends (a file edited on Windows) read as
// LF. Anything else makes the parse not Ok, with the first line and reason: a missing header
// or end line (a truncated file), an unknown type, a bad number, a number out of range or not
// finite, a key written twice (the first is kept), a key that is not validly encoded. Every
// entry line that reads is kept all the same, so one bad line never costs the others.
[[nodiscard]] PreferenceParse ParsePreferences(std::string_view text);

// Keys are written percent-encoded: every byte outside A-Z a-z 0-9 _ . - becomes %XX, so a
// key may hold blanks, '=', '%', line feeds or any other byte and still fit on one line.
[[nodiscard]] std::string EncodePreferenceKey(std::string_view key);
// False when the text holds a byte that encoding never writes or a broken %XX.
[[nodiscard]] bool DecodePreferenceKey(std::string_view text, std::string& key);

} // namespace Engine
