/*
 * Reads TOML text into typed values held to limits, and reports a fault as a ContentError with
 * file, line and field path. Parse stores the document in a shared source, Root wraps its top
 * table, and Table and Tables give further tables that point into the same document. Getters look
 * keys up through Node, which first records the key as asked for, then check presence, type and
 * range, and leave through FailAt when a check fails. RejectUnknownKeys relies on those records,
 * so loaders must do their reading before calling it.
 */
#include "foundation/Content/ContentFile.h"

#include "foundation/Content/ContentSource.h"

#include <cmath>
#include <sstream>

namespace Zelvorin {

namespace {
// A void pointer must be cast back to the exact type it was stored from: results of Node and Array
// go through AsNode, _table through AsTable.
const toml::node* AsNode(const void* node) { return static_cast<const toml::node*>(node); }
const toml::table* AsTable(const void* table) { return static_cast<const toml::table*>(table); }
// Lines in toml++ count from 1, so 0 stands for no node.
int LineOf(const toml::node* node) { return node ? static_cast<int>(node->source().begin.line) : 0; }

// A bound as a person writes it: whole numbers in full (2147483647, 1000000), others short.
std::string ShortNumber(double value)
{
    // Below 1e15 a whole double is exact and fits a long long, so the cast loses nothing.
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    // The stream keeps six significant digits: 0.000001 becomes "1e-06", and 0.1f widened to
    // double still reads "0.1".
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string RangeText(double minimum, double maximum)
{
    return "must lie in [" + ShortNumber(minimum) + ", " + ShortNumber(maximum) + "]";
}
} // namespace

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when it is not one.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // they give 0. A lead above 0xF4 falls through to 3 here and is refused by the next check.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // The size check keeps the loop below from reading past the end when a sequence is cut off.
    if (length == 0 || at + length > text.size() || lead > 0xF4)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    return length;
}

// A field as it can be shown on a terminal: control characters and bytes that are not UTF-8
// written as \xNN, and a name longer than a line cut short.
std::string Printable(const std::string& field)
{
    constexpr std::size_t MaximumShown = 80;
    std::string shown;
    std::size_t at = 0;
    // The limit is tested before each piece and pieces are added whole, so the result can pass it
    // slightly: 79 bytes plus a four-byte sequence gives 83, before the dots.
    while (at < field.size() && shown.size() < MaximumShown) {
        const auto byte = static_cast<unsigned char>(field[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += field[at++];
        } else if (const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(field, at) : 0; length > 0) {
            shown.append(field, at, length);
            at += length;
        } else {
            static constexpr char Hex[] = "0123456789abcdef";
            // A line feed, 0x0A, becomes the four characters \x0A.
            shown += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xF]};
            ++at;
        }
    }
    // Bytes are left over only when the limit ended the loop, so a plain name of exactly 80
    // characters gets no dots.
    if (at < field.size())
        shown += "...";
    return shown;
}

} // namespace

// The message reads like "enemies.toml:12: field 'enemy[3].Speed': missing".
ContentError::ContentError(const std::string& file, int line, const std::string& field, const std::string& problem)
    : std::runtime_error(file + ":" + std::to_string(line) + ": field '" + Printable(field) + "': " + problem)
{
}

// The table must lie inside the source's document. Sharing ownership of the source keeps that raw
// pointer valid, even after the ContentFile is gone.
ContentTable::ContentTable(std::shared_ptr<const Source> source, const void* table, std::string path)
    : _source(std::move(source)), _table(table), _path(std::move(path))
{
}

// The root has an empty path, so its keys stand alone ("Speed"), while below it they are joined
// with a dot ("enemy[3].Speed").
std::string ContentTable::FieldName(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

void ContentTable::FailAt(const void* node, const std::string& key, const std::string& problem) const
{
    // An absent key has no line of its own, so the error points to the table that should hold it.
    const int line = node ? LineOf(AsNode(node)) : LineOf(AsTable(_table));
    throw ContentError(_source->File, line, FieldName(key), problem);
}

void ContentTable::Fail(const std::string& key, const std::string& problem) const
{
    FailAt(Node(key), key, problem);
}

const void* ContentTable::Node(const std::string& key) const
{
    // Recorded before the lookup, so that an absent optional key still counts as known and can be
    // suggested for a misspelt one. The sets are shared by all tables of the file and written
    // without a lock, even though the getters are const.
    _source->AskedByTable[AsTable(_table)].insert(key);
    _source->AskedByPattern[ContentPathPattern(_path)].insert(key);
    return AsTable(_table)->get(key);
}

// Asking here also marks the key as known, whether or not its value is read later.
bool ContentTable::Has(const std::string& key) const { return Node(key) != nullptr; }

// The key only names the field in errors, since the node may be an array element. TOML allows inf
// and nan, and nan would pass both magnitude checks because comparisons with it are false, so
// finiteness is tested first.
float ContentTable::NumberAt(const void* raw, const std::string& key) const
{
    const toml::node* node = AsNode(raw);
    double value = 0.0;
    if (node->is_floating_point())
        value = node->as_floating_point()->get();
    else if (node->is_integer())
        value = static_cast<double>(node->as_integer()->get());
    else
        FailAt(raw, key, "expected a number");
    // Checked as a double, before the float conversion turns 3.5e38 into infinity.
    if (!std::isfinite(value))
        FailAt(raw, key, "must be a finite number");
    if (std::abs(value) > ContentLimits::MaximumMagnitude)
        FailAt(raw, key, "must lie within +-" + ShortNumber(ContentLimits::MaximumMagnitude));
    // Zero is let through separately: 0 and 1e-6 pass, 1e-7 fails.
    if (value != 0.0 && std::abs(value) < ContentLimits::MinimumMagnitude)
        FailAt(raw, key, "is too small to be meant: write 0 or a size of at least " + ShortNumber(ContentLimits::MinimumMagnitude));
    return static_cast<float>(value);
}

float ContentTable::FloatIn(const std::string& key, float minimum, float maximum) const
{
    const float value = Float(key);
    // The comparison is made in float on both sides, so 0.1 in the file meets a minimum of 0.1f.
    // As a double it would be just below it and fail.
    Require(value >= minimum && value <= maximum, key, RangeText(minimum, maximum));
    return value;
}

float ContentTable::OptionalFloatIn(const std::string& key, float fallback, float minimum, float maximum) const
{
    // The fallback is returned unchecked, even when it lies outside the range.
    return Has(key) ? FloatIn(key, minimum, maximum) : fallback;
}

int ContentTable::IntIn(const std::string& key, int minimum, int maximum) const
{
    const int value = Int(key);
    Require(value >= minimum && value <= maximum, key, RangeText(minimum, maximum));
    return value;
}

int ContentTable::OptionalIntIn(const std::string& key, int fallback, int minimum, int maximum) const
{
    return Has(key) ? IntIn(key, minimum, maximum) : fallback;
}

float ContentTable::Float(const std::string& key) const
{
    const void* node = Node(key);
    if (!node)
        FailAt(nullptr, key, "missing");
    return NumberAt(node, key);
}

float ContentTable::OptionalFloat(const std::string& key, float fallback) const
{
    return Has(key) ? Float(key) : fallback;
}

int ContentTable::Int(const std::string& key) const
{
    const toml::node* node = AsNode(Node(key));
    if (!node)
        FailAt(nullptr, key, "missing");
    // No conversion from floats: 3.0 is refused here although Float accepts 3.
    if (!node->is_integer())
        FailAt(node, key, "expected an integer");
    const auto value = node->as_integer()->get();
    // TOML integers have 64 bits, so the range is checked before the cast: 2147483648 fails
    // instead of wrapping. ContentLimits::MaximumMagnitude does not apply to integers.
    if (value < INT32_MIN || value > INT32_MAX)
        FailAt(node, key, "integer out of range (" + RangeText(INT32_MIN, INT32_MAX) + ")");
    return static_cast<int>(value);
}

int ContentTable::OptionalInt(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }

bool ContentTable::Bool(const std::string& key) const
{
    const toml::node* node = AsNode(Node(key));
    if (!node)
        FailAt(nullptr, key, "missing");
    if (!node->is_boolean())
        FailAt(node, key, "expected true or false");
    return node->as_boolean()->get();
}

bool ContentTable::OptionalBool(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string ContentTable::String(const std::string& key) const
{
    const toml::node* node = AsNode(Node(key));
    if (!node)
        FailAt(nullptr, key, "missing");
    if (!node->is_string())
        FailAt(node, key, "expected a string");
    const std::string& text = node->as_string()->get();
    // Counts bytes, not characters: 2048 two-byte letters just fit.
    if (text.size() > ContentLimits::MaximumStringBytes)
        FailAt(node, key, "is longer than " + std::to_string(ContentLimits::MaximumStringBytes) + " bytes");
    return text;
}

std::string ContentTable::OptionalString(const std::string& key, const std::string& fallback) const
{
    return Has(key) ? String(key) : fallback;
}

// Checks only the container and its length. Elements may be of mixed types and the array may be
// empty, so callers check each item. The expected text completes the error message.
const void* ContentTable::Array(const std::string& key, const std::string& expected) const
{
    const toml::node* node = AsNode(Node(key));
    if (!node)
        FailAt(nullptr, key, "missing");
    if (!node->is_array())
        FailAt(node, key, "expected " + expected);
    if (node->as_array()->size() > ContentLimits::MaximumArrayLength)
        FailAt(node, key, "holds more than " + std::to_string(ContentLimits::MaximumArrayLength) + " values");
    return node;
}

std::vector<float> ContentTable::Floats(const std::string& key) const
{
    const toml::node* node = AsNode(Array(key, "an array of numbers"));
    std::vector<float> values;
    // Passing the item rather than the array makes the error give the item's own line, which
    // matters in arrays written over several lines.
    for (const toml::node& item : *node->as_array())
        values.push_back(NumberAt(&item, key));
    return values;
}

std::vector<int> ContentTable::Ints(const std::string& key) const
{
    const toml::node* node = AsNode(Array(key, "an array of integers"));
    std::vector<int> values;
    for (const toml::node& item : *node->as_array()) {
        if (!item.is_integer())
            FailAt(&item, key, "expected an array of integers");
        const std::int64_t value = item.as_integer()->get();
        if (value < INT32_MIN || value > INT32_MAX)
            FailAt(&item, key, "integer out of range (" + RangeText(INT32_MIN, INT32_MAX) + ")");
        values.push_back(static_cast<int>(value));
    }
    return values;
}

template <int N>
glm::vec<N, float> ContentTable::Vector(const std::string& key) const
{
    const std::vector<float> values = Floats(key);
    // Too few and too many numbers both fail, so the loop below fills every component and drops
    // nothing.
    if (static_cast<int>(values.size()) != N)
        FailAt(Node(key), key, "expected " + std::to_string(N) + " numbers");
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i)
        result[i] = values[static_cast<std::size_t>(i)];
    return result;
}

glm::vec2 ContentTable::Vec2(const std::string& key) const { return Vector<2>(key); }
glm::vec3 ContentTable::Vec3(const std::string& key) const { return Vector<3>(key); }
glm::vec4 ContentTable::Vec4(const std::string& key) const { return Vector<4>(key); }
glm::vec2 ContentTable::OptionalVec2(const std::string& key, glm::vec2 fallback) const { return Has(key) ? Vec2(key) : fallback; }
glm::vec3 ContentTable::OptionalVec3(const std::string& key, glm::vec3 fallback) const { return Has(key) ? Vec3(key) : fallback; }
glm::vec4 ContentTable::OptionalVec4(const std::string& key, glm::vec4 fallback) const { return Has(key) ? Vec4(key) : fallback; }

ContentTable ContentTable::Table(const std::string& key) const
{
    const toml::node* node = AsNode(Node(key));
    if (!node)
        FailAt(nullptr, key, "missing");
    if (!node->is_table())
        FailAt(node, key, "expected a table");
    // The child shares the source and carries the full path, so its errors and its recorded keys
    // stay tied to the same file.
    return ContentTable(_source, node->as_table(), FieldName(key));
}

std::vector<ContentTable> ContentTable::Tables(const std::string& key) const
{
    return Tables(key, ContentLimits::MaximumArrayLength);
}

std::vector<ContentTable> ContentTable::Tables(const std::string& key, std::size_t maximum) const
{
    std::vector<ContentTable> tables;
    const toml::node* node = AsNode(Node(key));
    if (!node)
        return tables;
    // Past this check every element is a table, so as_table() below does not return null.
    if (!node->is_array_of_tables())
        FailAt(node, key, "expected a list of [[" + key + "]] tables");
    const toml::array& array = *node->as_array();
    if (array.size() > maximum)
        FailAt(node, key, "holds " + std::to_string(array.size()) + " blocks; at most " + std::to_string(maximum) + " are read");
    // Indices follow file order from 0: the second [[enemy]] block has the path "enemy[1]".
    // ContentPathPattern strips the index again, so sibling blocks pool their known keys.
    for (std::size_t i = 0; i < array.size(); ++i)
        tables.push_back(ContentTable(_source, array[i].as_table(), FieldName(key) + "[" + std::to_string(i) + "]"));
    return tables;
}

ContentFile ContentFile::Parse(const std::string& text, const std::string& name)
{
    auto source = std::make_shared<ContentTable::Source>();
    source->File = name;
    try {
        source->Document = toml::parse(text, name);
    } catch (const toml::parse_error& error) {
        // Syntax errors become ContentError too, so callers have one type to catch. "(syntax)"
        // takes the place of the field name.
        throw ContentError(name, static_cast<int>(error.source().begin.line), "(syntax)", std::string(error.description()));
    }
    ContentFile file;
    // From here on the document is reached through a pointer to const; only the mutable key
    // records still change.
    file._source = std::move(source);
    return file;
}

ContentFile ContentFile::Load(const std::filesystem::path& path)
{
    return Parse(ReadContentText(path), path.string());
}

// Needs a file made by Load or Parse, since a default-constructed one has no source.
ContentTable ContentFile::Root() const { return ContentTable(_source, &_source->Document, ""); }

} // namespace Zelvorin
