/*
 * Checks the text table, from parsing its comma-separated form to the text shown in a label.
 * LocalizationManager holds one table for the whole process, and Localize looks a key up in it
 * under the language that the environment names. Because table and environment are shared, the
 * fixture resets both around its tests, and tests that parse several tables reset in between. The
 * last test reads the shipped table and compares it with the keys that the content files use.
 */
#include "foundation/Localization/Localization.h"
#include "foundation/Localization/LocalizationManager.h"
#include "foundation/Localization/LocalizedLabel.h"

#include "support/LogCapture.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Content/ContentFile.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace Zelvorin;

// Every test starts without a table, on a machine whose locale it sets itself.
class LocalizationTest : public ::testing::Test {
protected:
    // The empty locale is set explicitly, so the language of the machine running the tests has no
    // influence.
    void SetUp() override
    {
        LocalizationManager::Reset();
        SetLocale("");
    }
    void TearDown() override
    {
        LocalizationManager::Reset();
        // The function set by SetLocale points into this fixture. Handing over an empty one drops
        // it before the fixture is destroyed.
        LocalizationManager::UseEnvironment({});
    }
    // LANG only; empty means no locale at all.
    void SetLocale(const std::string& lang)
    {
        _lang = lang;
        // Answers as getenv does, with null for a variable that is not set. The lambda reads _lang
        // when it is called, and the pointer it returns is good until _lang next changes.
        LocalizationManager::UseEnvironment([this](const char* name) -> const char* {
            return std::string_view(name) == "LANG" && !_lang.empty() ? _lang.c_str() : nullptr;
        });
    }
    // Parses into the shared manager, so a table or the rows before an error remain there
    // afterwards. Callers that need a fresh parse reset first.
    static std::string ErrorOf(const std::string& table)
    {
        try {
            LocalizationManager::Parse(table, "localization.csv");
        } catch (const ContentError& error) {
            return error.what();
        }
        return "no error";
    }

private:
    std::string _lang;
};

TEST_F(LocalizationTest, LookupFallsBackThroughEnglishRussianAndTheFirstColumn)
{
    // English is the last column here, so falling back to it cannot be mistaken for falling back
    // to the first.
    LocalizationManager::Parse("key,fr,ru,en\n"
                               "hello,Bonjour,Privet,Hello\n"
                               "no_english,Salut,Zdravstvuy,\n"
                               "hi,Salut,,\n"
                               "empty_french,,Privet,Hello\n"
                               "  padded  ,Padded,Padded,Padded\n",
        "localization.csv");
    const Localization& table = *LocalizationManager::Localization();
    struct Case {
        const char* Key;
        const char* Language;
        const char* Expected;
    };
    // Falling back depends on whether the language has a column, not on whether the cell holds
    // anything. Only the key asked for is trimmed, so the row written with spaces around its key
    // cannot be found.
    const Case cases[] = {
        {"hello", "fr", "Bonjour"},
        {"hello", "de", "Hello"},        // not a column: English
        {"  hello\t", "ru", "Privet"},   // the key is trimmed
        {"no_english", "de", ""},        // an empty English cell is a text like any other
        {"empty_french", "fr", ""},      // no fall-back from an empty cell
        {"missing", "en", "<missing>"},
        {"  missing ", "en", "<missing>"},
        {"padded", "en", "<padded>"},    // the table's own keys are taken as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.Lookup(c.Key, c.Language), c.Expected) << c.Key << " in " << c.Language;

    // Builds elements by hand to reach the steps after English, since the table above has an
    // English column. Russian comes next, then the first text in the list, here fr before it.
    Localization::Element russianOnly {"k", {{"fr", "Salut"}, {"ru", "Privet"}}};
    EXPECT_EQ(russianOnly.GetValue("de"), "Privet");
    Localization::Element firstColumn {"k", {{"fr", "Salut"}, {"it", "Ciao"}}};
    EXPECT_EQ(firstColumn.GetValue("de"), "Salut");
    const Localization::Element noTexts {"k", {}};
    // Without any text the key is shown in angle brackets; an element without a key as well shows
    // a fixed word.
    EXPECT_EQ(noTexts.GetValue("en"), "<k>");
    EXPECT_EQ(Localization::Element().GetValue("en"), "<EMPTY>");
}

TEST_F(LocalizationTest, TheSystemLanguageChoosesTheColumnAndAnUnlistedOneFallsBackToEnglish)
{
    LocalizationManager::Parse("key,en,ru,de,zh-CN,ga\nhello,Hello,Privet,Hallo,Nihao,Dia dhuit\n", "t.csv");
    struct Case {
        const char* Lang;
        const char* LanguageKey;
        const char* Text;
    };
    // The language key and the text are checked apart. For it_IT the key remains it, and only the
    // lookup turns to English.
    const Case cases[] = {
        {"de_DE.UTF-8", "de", "Hallo"},
        {"ru_RU.UTF-8", "ru", "Privet"},
        {"zh_TW.UTF-8", "zh-CN", "Nihao"}, // every Chinese is one column
        {"ga_IE.UTF-8", "ga", "Dia dhuit"}, // not in the system list: the locale's own code
        {"it_IT.UTF-8", "it", "Hello"},    // a listed language the table lacks: English
        {"C", "en", "Hello"},
        {"", "en", "Hello"},
    };
    for (const Case& c : cases) {
        // The locale changes while the table stays, so the language has to be worked out at the
        // time of the call and not when the table was parsed.
        SetLocale(c.Lang);
        EXPECT_EQ(LocalizationManager::GetCurrentLocalizationKey(), c.LanguageKey) << c.Lang;
        EXPECT_EQ(Localization::Localize(" hello "), c.Text) << c.Lang;
    }
}

TEST(LocalizationManager, SystemLanguagesMapToTheTableKeys)
{
    using L = Engine::SystemLanguage;
    // Some languages share a column: both forms of Chinese use zh-CN, and Faroese uses the
    // Icelandic one. An unknown language gives an empty key.
    const std::pair<L, std::string_view> cases[] = {
        {L::English, "en"}, {L::German, "de"}, {L::ChineseSimplified, "zh-CN"}, {L::ChineseTraditional, "zh-CN"},
        {L::Faroese, "is"}, {L::Icelandic, "is"}, {L::Hebrew, "iw"}, {L::SerboCroatian, "sr"},
        {L::Ukrainian, "uk"}, {L::Vietnamese, "vi"}, {L::Unknown, ""},
    };
    for (const auto& [language, key] : cases)
        EXPECT_EQ(LocalizationManager::GetLocalizationKey(language), key) << Engine::SystemLanguageName(language);
}

TEST_F(LocalizationTest, QuotedCellsHoldCommasAndQuotesAndCrLfEndsLines)
{
    // Inside a quoted cell two quotes stand for one and a comma is text, while a quote in the
    // middle of an unquoted cell is taken as it is. The blank line and the row without a key are
    // passed over.
    LocalizationManager::Parse("key,en,\"ru\"\r\n"
                               "greed,\"More coins, more money\",\"Say \"\"hi\"\"\"\r\n"
                               "plain,A \"quoted\" word,Slovo\r\n"
                               "\r\n"
                               ",skipped,row\r\n",
        "localization.csv");
    const Localization& table = *LocalizationManager::Localization();
    EXPECT_EQ(table.Lookup("greed", "en"), "More coins, more money");
    // The header ends in a quoted ru followed by a carriage return. Were that character kept in
    // the name, no lookup for ru would match this column.
    EXPECT_EQ(table.Lookup("greed", "ru"), "Say \"hi\""); // the last column still matches
    EXPECT_EQ(table.Lookup("plain", "en"), "A \"quoted\" word");
    EXPECT_EQ(table.Lookup("plain", "ru"), "Slovo");
    // Five lines follow from the text, but only greed and plain become entries.
    EXPECT_EQ(table.Elements.size(), 2u);
}

TEST_F(LocalizationTest, ABrokenTableNamesFileLineAndFieldAndKeepsTheRowsBeforeIt)
{
    struct Case {
        const char* Table;
        const char* Error;
    };
    const Case cases[] = {
        {"key,en,ru\na,A,B\n\na,C,D\n", "localization.csv:4: field 'a': the text key is already in the table"},
        {"key,en,ru\na,A,B\nb,only English\n", "localization.csv:3: field 'b': has 2 cells, the header has 3"},
        {"key,en,,ru\na,A,B,C\n", "localization.csv:1: field '(header) column 3': the language key is empty"},
        {"key,en\na,\"not closed\n", "localization.csv:2: field 'column 2': a quoted text is not closed"},
        {"key,en\na,\"closed\" then more\n", "localization.csv:2: field 'column 2': text after the closing quote"},
        {"", "localization.csv:1: field '(header)': the table is empty"},
        {"\r\n\n", "localization.csv:1: field '(header)': the table is empty"},
        {"key\nhello\n", "localization.csv:1: field '(header)': names no language column"},
        {"key,en\r\n", "localization.csv:1: field '(rows)': the table has a header but no texts"},
        {"key,en\n,only a row without a key\n", "localization.csv:2: field '(rows)': the table has a header but no texts"},
    };
    for (const Case& c : cases) {
        // A case may leave rows behind before it fails, and with those in place the next table
        // would not be parsed at all.
        LocalizationManager::Reset();
        EXPECT_NE(ErrorOf(c.Table).find(c.Error), std::string::npos) << ErrorOf(c.Table) << "\nexpected: " << c.Error;
    }
    LocalizationManager::Reset();
    (void)ErrorOf("key,en\na,A\nb,B\na,again\nc,C\n");
    const Localization& table = *LocalizationManager::Localization();
    EXPECT_EQ(table.Lookup("b", "en"), "B");
    EXPECT_EQ(table.Lookup("c", "en"), "<c>");
    EXPECT_EQ(ErrorOf("key,en,\na,A,\n"), "no error") << "a trailing comma moves no column";
}

TEST_F(LocalizationTest, ALanguageNamedTwiceLogsEachTextAndKeepsItsFirstColumn)
{
    // Has to exist before Parse, because the message is logged while the table is being read.
    VostremarTest::LogCapture log;
    LocalizationManager::Parse("key,en,en\nhello,Hello,Howdy\n", "localization.csv");
    EXPECT_EQ(LocalizationManager::Localization()->Lookup("hello", "en"), "Hello");
    auto problems = log.Problems();
    // One message is expected because the table has one row; the doubled column is reported per
    // text and does not stop the parse.
    ASSERT_EQ(problems.size(), 1u);
    while (problems[0].ends_with('\n'))
        problems[0].pop_back(); // the line end of the log sink
    EXPECT_EQ(problems[0],
        "error Can't add en = Howdy.\nThe language key 'en' stands twice in the header of localization.csv.");
}

TEST_F(LocalizationTest, TheTableIsParsedOncePerProcessUnlessItCameOutEmpty)
{
    // A header without texts throws and leaves nothing that counts as a table, so first.csv is
    // still read. After that second.csv is ignored without an error.
    EXPECT_THROW(LocalizationManager::Parse("key,en\n", "empty.csv"), ContentError);
    LocalizationManager::Parse("key,en\nhello,Hello\n", "first.csv");
    LocalizationManager::Parse("key,en\nhello,Second\n", "second.csv");
    EXPECT_EQ(Localization::Localize("hello"), "Hello");
}

TEST_F(LocalizationTest, WithoutATableEveryKeyShowsInAngleBrackets)
{
    EXPECT_EQ(LocalizationManager::Localization(), nullptr);
    // Localize has to cope with there being no table, and it trims the key before showing it.
    EXPECT_EQ(Localization::Localize(" taken "), "<taken>");
    EXPECT_THROW(LocalizationManager::LoadFile("/nonexistent/localization.csv"), ContentError);
}

TEST_F(LocalizationTest, ALabelFormatsTheTextsOfItsKeysOnceWhenItStarts)
{
    LocalizationManager::Parse("key,en\nkills,Kills\nshots,Shots\n", "t.csv");
    // Declared before the runtime and so destroyed after it, because the label in the scene keeps
    // a pointer to this text.
    Engine::Text text("Label");
    Engine::Runtime runtime;
    Engine::SceneObject& object = runtime.GetScene().CreateObject("Label");
    auto& label = object.AddComponent<LocalizedLabel>();
    label.Label = &text;
    label.LocalizationKeys = {"kills", "shots"};
    label.StringFormat = "{0} / {1}";
    runtime.GetScene().Birth(object);
    // The label writes its text when its object starts, which happens in this frame and not at
    // Birth.
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_EQ(text.Value, "Kills / Shots");

    // The label has started already, so the remaining formats are checked by asking for the text
    // directly.
    label.LocalizationKeys = {"kills", "missing"};
    label.StringFormat = "";
    // An empty format gives the text of the first key alone; the missing second key leaves no
    // trace.
    EXPECT_EQ(label.FormattedText(), "Kills");
    // Two keys fill the places 0 and 1, so place 2 has nothing to show and the whole format is
    // returned unfilled.
    label.StringFormat = "{0} {2}";
    EXPECT_EQ(label.FormattedText(), "{0} {2}") << "a format that does not fit shows itself";
}

// Every text key the content files name, with the two the item code uses.
std::set<std::string> KeysOfContent()
{
    std::set<std::string> keys {"taken", "level_up"};
    // The match starts at the beginning of the line, so a key that is commented out is not
    // collected. The second group is the text between the quotes.
    const std::regex keyLine(R"(^\s*(title_key|description_key)\s*=\s*"([^"]+)\")");
    for (const char* file : {"upgrades.toml", "weapons.toml"}) {
        std::ifstream in(std::string(VOSTREMAR_SOURCE_DIR "/content/") + file);
        // A file that does not open is recorded as a failure, and the loop below then simply reads
        // no lines from it.
        EXPECT_TRUE(in) << file;
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, keyLine))
                keys.insert(match[2]);
    }
    return keys;
}

TEST_F(LocalizationTest, TheShippedTableHasEveryKeyOfTheContentInEveryLanguage)
{
    // Fatal on failure, because the next line dereferences a table that would not be there.
    ASSERT_NO_THROW(LocalizationManager::LoadFile(VOSTREMAR_SOURCE_DIR "/content/localization.csv"));
    const Localization& table = *LocalizationManager::Localization();
    const std::set<std::string> keys = KeysOfContent();
    // Two fixed keys plus a title and a description for 10 and for 12 entries make 2 + 20 + 24 =
    // 46. The set drops repeats, so entries sharing a key lower the count, and adding content
    // means changing these numbers.
    EXPECT_EQ(keys.size(), 2u + 2u * 10u + 2u * 12u);
    for (const std::string& key : keys)
        EXPECT_TRUE(table.Elements.contains(key)) << key;
    // Goes through the whole table, including texts that no content file names, because an empty
    // cell would be shown as an empty text and not replaced by another language.
    for (const auto& [key, element] : table.Elements) {
        ASSERT_GE(element.Values.size(), 3u) << key;
        for (const auto& [language, text] : element.Values)
            EXPECT_FALSE(text.empty()) << key << " has no " << language << " text";
    }
}

} // namespace
