#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zelvorin {

// A fault in an authored content file: which file, which line, which field, what is wrong.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, int line, const std::string& field, const std::string& problem);
};

class ContentFile;
struct ContentSourceData;

// The limits every content value is held to, whatever its field. Loaders narrow them per field.
struct ContentLimits {
    // A float is finite and no larger than this in magnitude (a million metres, seconds or hit
    // points is already far outside the game) ...
    static constexpr double MaximumMagnitude = 1.0e6;
    // ... and is either 0 or at least this large in magnitude: smaller values are a slip of
    // the exponent (1e-45 as a pick-up interval would mean one every frame).
    static constexpr double MinimumMagnitude = 1.0e-6;
    static constexpr std::size_t MaximumArrayLength = 4096;
    static constexpr std::size_t MaximumStringBytes = 4096;
    // Our files are tens of kilobytes; anything past this is not a content file.
    static constexpr std::uintmax_t MaximumFileBytes = 4u << 20;
};

// A table of a content file, read with typed getters. Every getter names the field in its
// error; Optional* getters return the fallback when the key is absent (a wrong type is still
// an error). Numbers may be written as integers or floats; every float is held to
// ContentLimits. Every key asked for is remembered, so that RejectUnknownKeys can name a key
// that no loader reads (a typo such as "Helth") instead of silently keeping a default.
class ContentTable {
public:
    [[nodiscard]] float Float(const std::string& key) const;
    [[nodiscard]] float OptionalFloat(const std::string& key, float fallback) const;
    // A float in [minimum, maximum]; the error names the range.
    [[nodiscard]] float FloatIn(const std::string& key, float minimum, float maximum) const;
    [[nodiscard]] float OptionalFloatIn(const std::string& key, float fallback, float minimum, float maximum) const;
    // An integer of 32 bits (a wider one is an error, never cut short).
    [[nodiscard]] int Int(const std::string& key) const;
    [[nodiscard]] int OptionalInt(const std::string& key, int fallback) const;
    // An integer in [minimum, maximum]; the error names the range.
    [[nodiscard]] int IntIn(const std::string& key, int minimum, int maximum) const;
    [[nodiscard]] int OptionalIntIn(const std::string& key, int fallback, int minimum, int maximum) const;
    [[nodiscard]] bool Bool(const std::string& key) const;
    [[nodiscard]] bool OptionalBool(const std::string& key, bool fallback) const;
    [[nodiscard]] std::string String(const std::string& key) const;
    [[nodiscard]] std::string OptionalString(const std::string& key, const std::string& fallback) const;
    // Arrays of 2, 3 or 4 numbers.
    [[nodiscard]] glm::vec2 Vec2(const std::string& key) const;
    [[nodiscard]] glm::vec3 Vec3(const std::string& key) const;
    [[nodiscard]] glm::vec4 Vec4(const std::string& key) const;
    [[nodiscard]] glm::vec2 OptionalVec2(const std::string& key, glm::vec2 fallback) const;
    [[nodiscard]] glm::vec3 OptionalVec3(const std::string& key, glm::vec3 fallback) const;
    [[nodiscard]] glm::vec4 OptionalVec4(const std::string& key, glm::vec4 fallback) const;
    [[nodiscard]] std::vector<float> Floats(const std::string& key) const;
    // Integers of 32 bits each; a wider one is an error naming the field.
    [[nodiscard]] std::vector<int> Ints(const std::string& key) const;
    [[nodiscard]] ContentTable Table(const std::string& key) const;
    [[nodiscard]] bool Has(const std::string& key) const;
    // An array of tables ([[name]] blocks); an absent key gives an empty list.
    [[nodiscard]] std::vector<ContentTable> Tables(const std::string& key) const;
    // As Tables, with at most `maximum` blocks.
    [[nodiscard]] std::vector<ContentTable> Tables(const std::string& key, std::size_t maximum) const;

    // Fails on the first key, in this table or any table below it, that no getter has asked
    // for, naming the nearest key that is read there. Loaders call it on the root when done.
    void RejectUnknownKeys() const;

    // Fails with this table's file and line, naming `key` under this table's path.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    // Checks a value read from `key` against a rule (fails when `ok` is false).
    void Require(bool ok, const std::string& key, const std::string& problem) const
    {
        if (!ok)
            Fail(key, problem);
    }
    [[nodiscard]] const std::string& Path() const { return _path; }

private:
    friend class ContentFile;
    using Source = ContentSourceData;
    ContentTable(std::shared_ptr<const Source> source, const void* table, std::string path);
    [[nodiscard]] const void* Node(const std::string& key) const;
    [[nodiscard]] std::string FieldName(const std::string& key) const;
    [[noreturn]] void FailAt(const void* node, const std::string& key, const std::string& problem) const;
    [[nodiscard]] float NumberAt(const void* node, const std::string& key) const;
    [[nodiscard]] const void* Array(const std::string& key, const std::string& expected) const;
    template <int N>
    [[nodiscard]] glm::vec<N, float> Vector(const std::string& key) const;

    std::shared_ptr<const Source> _source;
    const void* _table;
    std::string _path;
};

// A parsed content file.
class ContentFile {
public:
    // Parses the file; a missing file, one that is not a regular file or is larger than
    // ContentLimits::MaximumFileBytes, or a syntax error is a ContentError.
    [[nodiscard]] static ContentFile Load(const std::filesystem::path& path);
    // Parses text as if it came from `name` (for tests).
    [[nodiscard]] static ContentFile Parse(const std::string& text, const std::string& name);
    [[nodiscard]] ContentTable Root() const;

private:
    std::shared_ptr<const ContentTable::Source> _source;
};

// The whole text of a content file. Only a regular file is read (a FIFO, a device or a folder
// is refused without blocking), and only up to ContentLimits::MaximumFileBytes; anything else
// is a ContentError naming the file.
[[nodiscard]] std::string ReadContentText(const std::filesystem::path& path);

// The folder of authored content when the command line names none: $VOSTREMAR_CONTENT when
// set, else the content installed beside the binary, else the content/ folder of the source
// tree the game was built from, else content/ beside the executable's folder. It holds no
// state: whoever was given a folder of its own passes that one on instead.
[[nodiscard]] std::filesystem::path DefaultContentFolder();

} // namespace Zelvorin
