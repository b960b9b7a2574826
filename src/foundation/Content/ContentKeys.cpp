// A key no loader reads would silently keep its default ("Helth = 1" leaves the health as it
// was), so after loading, every key of the file must have been asked for by some getter. The
// nearest known key is found by edit distance among the keys asked for in the same table, or
// in tables of the same path in other blocks (a skipped block has no keys of its own asked).
#include "foundation/Content/ContentFile.h"

#include "foundation/Content/ContentSource.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace Zelvorin {

namespace {

std::size_t EditDistance(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t {0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string NearestKey(const std::string& unknown, const std::set<std::string>& known)
{
    std::string nearest;
    std::size_t best = 0;
    for (const std::string& key : known) {
        const std::size_t distance = EditDistance(unknown, key);
        if (nearest.empty() || distance < best) {
            nearest = key;
            best = distance;
        }
    }
    return nearest;
}

} // namespace

std::string ContentPathPattern(const std::string& path)
{
    std::string pattern;
    bool inIndex = false;
    for (char c : path) {
        if (c == '[')
            inIndex = true;
        else if (c == ']')
            inIndex = false;
        else if (!inIndex)
            pattern += c;
    }
    return pattern;
}

void ContentTable::RejectUnknownKeys() const
{
    const auto* table = static_cast<const toml::table*>(_table);
    const auto askedHere = _source->AskedByTable.find(table);
    const std::set<std::string> noKeys;
    const std::set<std::string>& asked = askedHere == _source->AskedByTable.end() ? noKeys : askedHere->second;
    for (const auto& [name, node] : *table) {
        const std::string key(name.str());
        if (!asked.contains(key)) {
            std::set<std::string> known = asked;
            if (const auto pattern = _source->AskedByPattern.find(ContentPathPattern(_path)); pattern != _source->AskedByPattern.end())
                known.insert(pattern->second.begin(), pattern->second.end());
            known.erase(key);
            FailAt(&node, key, known.empty() ? "unknown key (this table takes no keys here)"
                                             : "unknown key (the nearest known key is '" + NearestKey(key, known) + "')");
        }
        if (node.is_table()) {
            ContentTable(_source, node.as_table(), FieldName(key)).RejectUnknownKeys();
        } else if (node.is_array_of_tables()) {
            const toml::array& array = *node.as_array();
            for (std::size_t i = 0; i < array.size(); ++i)
                ContentTable(_source, array[i].as_table(), FieldName(key) + "[" + std::to_string(i) + "]").RejectUnknownKeys();
        }
    }
}

} // namespace Zelvorin
