// The preferences file is plain text so a player or a maintainer can read and mend it by hand.
// TOML was considered, but it would need escaping rules for keys anyway and a whole-document
// parser for what is a flat list; the "end" line makes a truncated file detectable, which a
// TOML file cut after a complete line would not be.
#include "engine/platform/PreferenceFormat.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

namespace {

// The whole line must match, number included; any other number reads as a missing header.
constexpr std::string_view Header = "vostremar-preferences 1";
constexpr std::string_view EndLine = "end";
constexpr std::string_view IntType = "int";
constexpr std::string_view FloatType = "float";

// Encoding and decoding share this set and must keep doing so. Blank, '=' and '%' stay outside it,
// so an encoded key can never contain the " = " separator.
bool IsPlainKeyByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string FormatFloat(float value)
{
    // The shortest form of any float fits in 32 bytes. to_chars writes no terminating null, so
    // result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The number must fill the text: "12abc" stops after 12 and is refused, as are empty text, a
// leading blank and a value out of range.
template <typename Number>
bool ParseWhole(std::string_view text, Number& value)
{
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads "<type> <key> = <value>" into values; returns the reason when the line is refused.
std::string ParseEntry(std::string_view line, PreferenceMap& values)
{
    // For "int score = 5", typeEnd is 3 and keyEnd 9, so the key is the 5 bytes from 4 and the
    // number starts at 12. In "int = 5" both are 3: there is no key, and the line is refused.
    const auto typeEnd = line.find(' ');
    const auto keyEnd = line.find(" = ");
    if (typeEnd == std::string_view::npos || keyEnd == std::string_view::npos || keyEnd <= typeEnd)
        return "expected '<type> <key> = <value>'";
    const auto type = line.substr(0, typeEnd);
    const auto encodedKey = line.substr(typeEnd + 1, keyEnd - typeEnd - 1);
    const auto number = line.substr(keyEnd + 3);
    std::string key;
    if (!DecodePreferenceKey(encodedKey, key))
        return fmt::format("badly encoded key '{}'", encodedKey);
    // Compared after decoding, because "a" and "%61" are the same key.
    if (values.contains(key))
        return fmt::format("key '{}' written twice", encodedKey);
    if (type == IntType) {
        std::int32_t value = 0;
        if (!ParseWhole(number, value))
            return fmt::format("'{}' is not a 32-bit integer", number);
        values.emplace(std::move(key), value);
        return {};
    }
    if (type == FloatType) {
        float value = 0.0f;
        // from_chars also accepts "inf" and "nan", so finiteness needs its own test.
        if (!ParseWhole(number, value) || !std::isfinite(value))
            return fmt::format("'{}' is not a finite float", number);
        values.emplace(std::move(key), value);
        return {};
    }
    return fmt::format("unknown type '{}'", type);
}

// Notes a fault: the first one is the parse's reason.
void Fault(PreferenceParse& parse, std::size_t lineNumber, std::string_view reason)
{
    if (parse.Error.empty())
        parse.Error = fmt::format("line {}: {}", lineNumber, reason);
}

} // namespace

std::string EncodePreferenceKey(std::string_view key)
{
    std::string text;
    text.reserve(key.size());
    for (char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // Formatting the unsigned byte keeps the escape at two digits; a negative char would print
        // a minus sign. "a b" becomes "a%20b".
        if (IsPlainKeyByte(byte))
            text.push_back(c);
        else
            text += fmt::format("%{:02X}", byte);
    }
    return text;
}

// On false, key may hold the part decoded before the fault, so callers must not use it.
bool DecodePreferenceKey(std::string_view text, std::string& key)
{
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsPlainKeyByte(byte)) {
            key.push_back(text[i]);
            continue;
        }
        if (byte != '%' || i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0)
            return false;
        // "%3D" gives 3 * 16 + 13 = 61, which is '='. Adding 2 here and 1 in the loop header steps
        // over all three characters.
        key.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
        i += 2;
    }
    // An empty key is refused, in line with the store's setters.
    return !key.empty();
}

std::string FormatPreferences(const PreferenceMap& values)
{
    std::string text = fmt::format("# Vostremar preferences. Keys are percent-encoded.\n{}\n", Header);
    for (const auto& [key, value] : values) {
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            text += fmt::format("{} {} = {}\n", IntType, EncodePreferenceKey(key), *integer);
        else
            text += fmt::format("{} {} = {}\n", FloatType, EncodePreferenceKey(key),
                                FormatFloat(std::get<float>(value)));
    }
    text += EndLine;
    text += '\n';
    return text;
}

// Faults are noted and reading goes on, so later entries still reach Values. Only a cut last line
// or text after the end line stops the loop.
PreferenceParse ParsePreferences(std::string_view text)
{
    PreferenceParse parse;
    bool sawHeader = false;
    bool sawEnd = false;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        ++lineNumber;
        // Even a final "end" without its line feed counts as cut.
        if (lineEnd == std::string_view::npos) {
            Fault(parse, lineNumber, "the last line is cut short");
            break; // a cut line is never trusted: its number may have lost digits
        }
        auto line = text.substr(0, lineEnd);
        // Consumed before any test below, so that each continue moves on to the next line.
        text.remove_prefix(lineEnd + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // Skipped anywhere, so comments may also stand before the header or after the end line.
        if (line.empty() || line.front() == '#')
            continue;
        if (sawEnd) {
            Fault(parse, lineNumber, "text after the end line");
            break;
        }
        // Only the first header is taken; a repeated one falls through to ParseEntry and is
        // refused as a malformed entry.
        if (!sawHeader && line == Header) {
            sawHeader = true;
            continue;
        }
        // No continue here: the line may still be a readable entry, and its value is kept although
        // the parse is no longer Ok.
        if (!sawHeader)
            Fault(parse, lineNumber, "not a preferences file (no header line)");
        if (line == EndLine) {
            sawEnd = true;
        } else if (auto reason = ParseEntry(line, parse.Values); !reason.empty()) {
            Fault(parse, lineNumber, reason);
            ++parse.UnreadLines;
        }
    }
    // Reached without an earlier fault when the text holds nothing but blank lines and comments,
    // or nothing at all. In other cases Fault keeps the earlier reason.
    if (!sawHeader)
        Fault(parse, lineNumber, "the file is empty");
    if (!sawEnd)
        Fault(parse, lineNumber, "the end line is missing (the file was cut short)");
    parse.Ok = parse.Error.empty();
    return parse;
}

} // namespace Engine
