// The table is read with the rules of a plain comma-separated file plus the two things a
// translated text needs: a quoted cell may hold commas, and a CR-LF line end is a line end (a
// carriage return left in the last cell would hide the last language). An empty language key
// in the header is refused rather than dropped, since dropping it would move every later
// language onto its neighbour's column.
#include "foundation/Localization/LocalizationManager.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "foundation/Content/ContentFile.h"

#include <array>
#include <string>
#include <utility>
#include <memory>
#include <vector>

namespace Zelvorin {

namespace {

// Owns the one table that the functions below share. Parse may replace it and Reset destroys it,
// so a pointer from Localization() must not be kept across either call.
std::unique_ptr<Zelvorin::Localization> g_localization;
// Borrowed, not owned. While it is null, language queries go to g_environment instead.
const Engine::Platform* g_platform = nullptr;
Engine::EnvironmentLookup g_environment = Engine::SystemEnvironment();
// Empty means that no choice was made and the system language decides.
std::string g_chosenLanguage;

// Text is a view into the string given to SplitLines, so a Line must not outlive that string.
struct Line {
    std::string_view Text;
    int Number = 0;
};

// Every non-empty line with its number in the file; a CR before the LF belongs to the line end.
std::vector<Line> SplitLines(std::string_view text)
{
    std::vector<Line> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without LF has end == npos. Then end + 1 would wrap to 0 and the same text
        // would be read forever, so the rest is set to empty instead.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The CR goes before the emptiness test, so a blank CR-LF line is skipped like a blank LF
        // line.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back({line, number});
    }
    return lines;
}

// The cells of one line, empty ones kept. Throws a ContentError for an unclosed quote or
// text after a closing quote.
std::vector<std::string> SplitCells(const Line& line, const std::string& file)
{
    std::vector<std::string> cells;
    std::string_view rest = line.Text;
    // Each pass takes one cell and leaves rest either empty or at the comma after it. A line
    // ending in a comma gets one more pass with rest empty, which adds the last empty cell: "a,"
    // gives "a" and "".
    for (;;) {
        std::string cell;
        // Only a quote as the very first character opens a quoted cell. After a leading space, or
        // in the middle of a cell, quotes are kept as ordinary text.
        if (!rest.empty() && rest.front() == '"') {
            // Starts behind the opening quote and stops with i on the closing one. For "a""b",c
            // the quotes at 2 and 3 add one quote to the cell, i ends at 5, and dropping six
            // characters leaves ,c for the next pass.
            std::size_t i = 1;
            for (;; ++i) {
                if (i >= rest.size())
                    throw ContentError(file, line.Number, "column " + std::to_string(cells.size() + 1), "a quoted text is not closed");
                if (rest[i] != '"') {
                    cell += rest[i];
                } else if (i + 1 < rest.size() && rest[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    break;
                }
            }
            rest.remove_prefix(i + 1);
            if (!rest.empty() && rest.front() != ',')
                throw ContentError(file, line.Number, "column " + std::to_string(cells.size() + 1),
                    "text after the closing quote (a quoted cell must end at a comma)");
        } else {
            const auto comma = rest.find(',');
            cell = std::string(rest.substr(0, comma));
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma);
        }
        cells.push_back(std::move(cell));
        if (rest.empty())
            return cells;
        rest.remove_prefix(1); // the comma
    }
}

// The language keys of the columns: header cells 1, 2, ...; trailing empty cells are dropped.
std::vector<std::string> ReadHeader(const Line& line, const std::string& file)
{
    std::vector<std::string> cells = SplitCells(line, file);
    // Cell 0 heads the text keys and always stays, so the loop ends at size 1. "key,de,en,,"
    // shrinks to three cells and gives the languages de and en.
    while (cells.size() > 1 && cells.back().empty())
        cells.pop_back();
    std::vector<std::string> languages;
    for (std::size_t j = 1; j < cells.size(); ++j) {
        // With the trailing empties gone, an empty cell here has a named column to its right.
        // Columns are reported from 1, so cell 1 is column 2.
        if (cells[j].empty())
            throw ContentError(file, line.Number, "(header) column " + std::to_string(j + 1), "the language key is empty");
        languages.push_back(cells[j]);
    }
    return languages;
}

// Adds one row to the table. Cell 0 is the text key and cell j + 1 belongs to languages[j], which
// relies on ReadHeader keeping the columns in order without gaps.
void ReadRow(const Line& line, const std::vector<std::string>& languages, const std::string& file,
    Zelvorin::Localization& table)
{
    std::vector<std::string> cells = SplitCells(line, file);
    const std::string& key = cells.front();
    // A row without a text key is skipped whole, whatever its other cells hold, and before its
    // cell count is checked.
    if (key.empty())
        return;
    // This check and the next run before the element is created, so a refused row leaves no
    // half-filled entry behind.
    if (table.Elements.contains(key))
        throw ContentError(file, line.Number, key, "the text key is already in the table");
    // Two languages need three cells, the key included. Cells beyond that are ignored.
    if (cells.size() < languages.size() + 1)
        throw ContentError(file, line.Number, key,
            "has " + std::to_string(cells.size()) + " cells, the header has " + std::to_string(languages.size() + 1));
    Zelvorin::Localization::Element& element = table.Elements[key];
    element.Key = key;
    for (std::size_t j = 0; j < languages.size(); ++j) {
        std::string& text = cells[j + 1];
        // A refused value is only logged, so the remaining languages of the row are still read.
        if (!element.AddValue(languages[j], text))
            Engine::Log::Error("Can't add {0} = {1}.\n{2}", languages[j], text,
                "The language key '" + languages[j] + "' stands twice in the header of " + file + ".");
    }
}

} // namespace

const Zelvorin::Localization* LocalizationManager::Localization() { return g_localization.get(); }

void LocalizationManager::Reset() { g_localization.reset(); }

void LocalizationManager::Parse(std::string_view text, const std::string& fileName)
{
    // A table with at least one text makes this call do nothing, even if an earlier parse stopped
    // halfway. Reset has to come first to read again. An empty table, left by a parse that failed
    // before its first text, is replaced.
    if (g_localization && !g_localization->Elements.empty())
        return;
    // Installed before anything is parsed, so the rows read before an error stay in it when the
    // exception leaves.
    g_localization = std::make_unique<Zelvorin::Localization>();
    const std::vector<Line> lines = SplitLines(text);
    // A table without texts would show every label as its <key>: refuse it as broken content.
    if (lines.empty())
        throw ContentError(fileName, 1, "(header)", "the table is empty");
    const std::vector<std::string> languages = ReadHeader(lines.front(), fileName);
    if (languages.empty())
        throw ContentError(fileName, lines.front().Number, "(header)", "names no language column");
    for (std::size_t i = 1; i < lines.size(); ++i)
        ReadRow(lines[i], languages, fileName, *g_localization);
    // Reached when no row follows the header or when every row has an empty text key.
    if (g_localization->Elements.empty())
        throw ContentError(fileName, lines.back().Number, "(rows)", "the table has a header but no texts");
}

void LocalizationManager::LoadFile(const std::filesystem::path& file)
{
    // Parse makes the same test, but making it here first avoids reading the file, and failing on
    // a missing one, when the table is already loaded.
    if (g_localization && !g_localization->Elements.empty())
        return;
    Parse(ReadContentText(file), file.string());
}

// Several languages may share a key: the three Chinese values give zh-CN and Faroese gives the
// Icelandic one. Unknown leaves the switch and returns empty, which sends
// GetCurrentLocalizationKey on to the locale's code.
std::string_view LocalizationManager::GetLocalizationKey(Engine::SystemLanguage language)
{
    using L = Engine::SystemLanguage;
    switch (language) {
    case L::Afrikaans: return "af";
    case L::Arabic: return "ar";
    case L::Basque: return "eu";
    case L::Belarusian: return "be";
    case L::Bulgarian: return "bg";
    case L::Catalan: return "ca";
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional: return "zh-CN";
    case L::Czech: return "cs";
    case L::Danish: return "da";
    case L::Dutch: return "nl";
    case L::English: return "en";
    case L::Estonian: return "et";
    case L::Faroese:
    case L::Icelandic: return "is";
    case L::Finnish: return "fi";
    case L::French: return "fr";
    case L::German: return "de";
    case L::Greek: return "el";
    // The older ISO 639 code for Hebrew, not "he".
    case L::Hebrew: return "iw";
    case L::Hungarian: return "hu";
    case L::Indonesian: return "id";
    case L::Italian: return "it";
    case L::Japanese: return "ja";
    case L::Korean: return "ko";
    case L::Latvian: return "lv";
    case L::Lithuanian: return "lt";
    case L::Norwegian: return "no";
    case L::Polish: return "pl";
    case L::Portuguese: return "pt";
    case L::Romanian: return "ro";
    case L::Russian: return "ru";
    case L::SerboCroatian: return "sr";
    case L::Slovak: return "sk";
    case L::Slovenian: return "sl";
    case L::Spanish: return "es";
    case L::Swedish: return "sv";
    case L::Thai: return "th";
    case L::Turkish: return "tr";
    case L::Ukrainian: return "uk";
    case L::Vietnamese: return "vi";
    case L::Unknown: break;
    }
    return {};
}

// Asks the platform if one is set, otherwise the environment, the same preference as in
// GetCurrentLocalizationKey.
std::string LocalizationManager::GetLocaleLanguageKey()
{
    if (g_platform)
        return g_platform->LanguageCode();
    return Engine::LanguageCodeOfLocale(Engine::MessagesLocale(g_environment));
}

// The key is stored as given, without a check that the table has such a column.
void LocalizationManager::ChooseLanguage(std::string languageKey) { g_chosenLanguage = std::move(languageKey); }

const std::string& LocalizationManager::ChosenLanguage() { return g_chosenLanguage; }

std::string LocalizationManager::GetCurrentLocalizationKey()
{
    if (!g_chosenLanguage.empty())
        return g_chosenLanguage;
    // Read anew on each call, so a changed platform or environment takes effect at once.
    const Engine::SystemLanguage language = g_platform ? g_platform->Language() : Engine::DetectSystemLanguage(g_environment);
    std::string key(GetLocalizationKey(language));
    // A system language without a key can still have a locale code: for an Irish locale this gives
    // "ga".
    if (key.empty())
        key = GetLocaleLanguageKey();
    if (key.empty())
        key = "en";
    return key;
}

void LocalizationManager::UsePlatform(const Engine::Platform* platform) { g_platform = platform; }

void LocalizationManager::UseEnvironment(Engine::EnvironmentLookup environment)
{
    // An empty lookup restores the process environment. Either way it matters only while no
    // platform is set.
    g_environment = environment ? std::move(environment) : Engine::SystemEnvironment();
}

} // namespace Zelvorin
