#pragma once

#include <glm/glm.hpp>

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

// A table of a content file, read with typed getters. Every getter names the field in its
// error; Optional* getters return the fallback when the key is absent (a wrong type is still
// an error). Numbers may be written as integers or floats.
class ContentTable {
public:
    [[nodiscard]] float Float(const std::string& key) const;
    [[nodiscard]] float OptionalFloat(const std::string& key, float fallback) const;
    [[nodiscard]] int Int(const std::string& key) const;
    [[nodiscard]] int OptionalInt(const std::string& key, int fallback) const;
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
    [[nodiscard]] std::vector<int> Ints(const std::string& key) const;
    [[nodiscard]] ContentTable Table(const std::string& key) const;
    [[nodiscard]] bool Has(const std::string& key) const;
    // An array of tables ([[name]] blocks); an absent key gives an empty list.
    [[nodiscard]] std::vector<ContentTable> Tables(const std::string& key) const;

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
    struct Source;
    ContentTable(std::shared_ptr<const Source> source, const void* table, std::string path);
    [[nodiscard]] const void* Node(const std::string& key) const;
    [[nodiscard]] std::string FieldName(const std::string& key) const;
    [[noreturn]] void FailAt(const void* node, const std::string& key, const std::string& problem) const;
    [[nodiscard]] float NumberAt(const void* node, const std::string& key) const;
    template <int N>
    [[nodiscard]] glm::vec<N, float> Vector(const std::string& key) const;

    std::shared_ptr<const Source> _source;
    const void* _table;
    std::string _path;
};

// A parsed content file.
class ContentFile {
public:
    // Parses the file; a missing file or a syntax error is a ContentError.
    [[nodiscard]] static ContentFile Load(const std::filesystem::path& path);
    // Parses text as if it came from `name` (for tests).
    [[nodiscard]] static ContentFile Parse(const std::string& text, const std::string& name);
    [[nodiscard]] ContentTable Root() const;

private:
    std::shared_ptr<const ContentTable::Source> _source;
};

// The folder of authored content: the one set by UseContentFolder (the command line's
// --content-dir), else $VOSTREMAR_CONTENT when set, else the content/ folder of the source tree
// the game was built from, else content/ beside the executable's folder.
[[nodiscard]] std::filesystem::path ContentFolder();
// Reads all content from folder from now on; an empty path goes back to the defaults above.
// Set once at start-up, before anything is read.
void UseContentFolder(std::filesystem::path folder);

} // namespace Zelvorin
