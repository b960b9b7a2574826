/*
 * Turns the locale settings of an environment into one SystemLanguage value, and that value into a
 * name for the log. DetectSystemLanguage picks the deciding variable through MessagesLocale and
 * hands its text to LanguageOfLocale. There the text is cut down to a lower-case code and looked
 * up in a table, except for Chinese, where the region or script after the code decides. Nothing is
 * cached between calls, and text that cannot be used ends as Unknown rather than as an error.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

using CodeAndLanguage = std::pair<std::string_view, SystemLanguage>;

// Several codes can name one language: the legacy codes Java still reports ("iw", "in"),
// the two written forms of Norwegian, and the languages once grouped as Serbo-Croatian.
constexpr std::array LanguageCodes = {
    CodeAndLanguage{"af", SystemLanguage::Afrikaans}, CodeAndLanguage{"ar", SystemLanguage::Arabic},
    CodeAndLanguage{"eu", SystemLanguage::Basque}, CodeAndLanguage{"be", SystemLanguage::Belarusian},
    CodeAndLanguage{"bg", SystemLanguage::Bulgarian}, CodeAndLanguage{"ca", SystemLanguage::Catalan},
    CodeAndLanguage{"cs", SystemLanguage::Czech}, CodeAndLanguage{"da", SystemLanguage::Danish},
    CodeAndLanguage{"nl", SystemLanguage::Dutch}, CodeAndLanguage{"en", SystemLanguage::English},
    CodeAndLanguage{"et", SystemLanguage::Estonian}, CodeAndLanguage{"fo", SystemLanguage::Faroese},
    CodeAndLanguage{"fi", SystemLanguage::Finnish}, CodeAndLanguage{"fr", SystemLanguage::French},
    CodeAndLanguage{"de", SystemLanguage::German}, CodeAndLanguage{"el", SystemLanguage::Greek},
    CodeAndLanguage{"he", SystemLanguage::Hebrew}, CodeAndLanguage{"iw", SystemLanguage::Hebrew},
    CodeAndLanguage{"hu", SystemLanguage::Hungarian}, CodeAndLanguage{"is", SystemLanguage::Icelandic},
    CodeAndLanguage{"id", SystemLanguage::Indonesian}, CodeAndLanguage{"in", SystemLanguage::Indonesian},
    CodeAndLanguage{"it", SystemLanguage::Italian}, CodeAndLanguage{"ja", SystemLanguage::Japanese},
    CodeAndLanguage{"ko", SystemLanguage::Korean}, CodeAndLanguage{"lv", SystemLanguage::Latvian},
    CodeAndLanguage{"lt", SystemLanguage::Lithuanian}, CodeAndLanguage{"no", SystemLanguage::Norwegian},
    CodeAndLanguage{"nb", SystemLanguage::Norwegian}, CodeAndLanguage{"nn", SystemLanguage::Norwegian},
    CodeAndLanguage{"pl", SystemLanguage::Polish}, CodeAndLanguage{"pt", SystemLanguage::Portuguese},
    CodeAndLanguage{"ro", SystemLanguage::Romanian}, CodeAndLanguage{"ru", SystemLanguage::Russian},
    CodeAndLanguage{"sh", SystemLanguage::SerboCroatian}, CodeAndLanguage{"sr", SystemLanguage::SerboCroatian},
    CodeAndLanguage{"hr", SystemLanguage::SerboCroatian}, CodeAndLanguage{"bs", SystemLanguage::SerboCroatian},
    CodeAndLanguage{"sk", SystemLanguage::Slovak}, CodeAndLanguage{"sl", SystemLanguage::Slovenian},
    CodeAndLanguage{"es", SystemLanguage::Spanish}, CodeAndLanguage{"sv", SystemLanguage::Swedish},
    CodeAndLanguage{"th", SystemLanguage::Thai}, CodeAndLanguage{"tr", SystemLanguage::Turkish},
    CodeAndLanguage{"uk", SystemLanguage::Ukrainian}, CodeAndLanguage{"vi", SystemLanguage::Vietnamese},
};

// Indexed by the numeric value of SystemLanguage, so the entries must stand in the same order as
// the enumerators. The check below compares only the count: two swapped names would still compile
// and put the wrong language in the log.
constexpr std::array LanguageNames = {
    std::string_view("Unknown"), std::string_view("Afrikaans"), std::string_view("Arabic"),
    std::string_view("Basque"), std::string_view("Belarusian"), std::string_view("Bulgarian"),
    std::string_view("Catalan"), std::string_view("Chinese"), std::string_view("ChineseSimplified"),
    std::string_view("ChineseTraditional"), std::string_view("Czech"), std::string_view("Danish"),
    std::string_view("Dutch"), std::string_view("English"), std::string_view("Estonian"),
    std::string_view("Faroese"), std::string_view("Finnish"), std::string_view("French"),
    std::string_view("German"), std::string_view("Greek"), std::string_view("Hebrew"),
    std::string_view("Hungarian"), std::string_view("Icelandic"), std::string_view("Indonesian"),
    std::string_view("Italian"), std::string_view("Japanese"), std::string_view("Korean"),
    std::string_view("Latvian"), std::string_view("Lithuanian"), std::string_view("Norwegian"),
    std::string_view("Polish"), std::string_view("Portuguese"), std::string_view("Romanian"),
    std::string_view("Russian"), std::string_view("SerboCroatian"), std::string_view("Slovak"),
    std::string_view("Slovenian"), std::string_view("Spanish"), std::string_view("Swedish"),
    std::string_view("Thai"), std::string_view("Turkish"), std::string_view("Ukrainian"),
    std::string_view("Vietnamese"),
};
// The expected size comes from the last enumerator, so a language added after Vietnamese has to be
// named here instead.
static_assert(LanguageNames.size() == static_cast<std::size_t>(SystemLanguage::Vietnamese) + 1,
              "every language needs its name");

std::string Lowered(std::string_view text)
{
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The region or script part after the language: "TW" of "zh_TW.UTF-8", "hant" of "zh-Hant".
std::string RegionOfLocale(std::string_view locale)
{
    // A locale without a separator, such as "zh", has no region and gives an empty string.
    const auto start = locale.find_first_of("_-");
    if (start == std::string_view::npos)
        return {};
    const auto rest = locale.substr(start + 1);
    // Cuts off the encoding and the modifier: "TW.UTF-8" becomes "tw". When neither follows,
    // find_first_of returns npos and substr keeps the whole rest.
    return Lowered(rest.substr(0, rest.find_first_of(".@")));
}

SystemLanguage ChineseOfRegion(std::string_view region)
{
    // The script is matched as a prefix because a region may follow it: "zh_Hant_TW" arrives here
    // as "hant_tw". Everything else, including an empty region, counts as simplified.
    if (region == "tw" || region == "hk" || region == "mo" || region.starts_with("hant"))
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

} // namespace

std::string MessagesLocale(const EnvironmentLookup& environment)
{
    // The order is the precedence: a usable LC_ALL hides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // Calling an empty std::function throws, so an absent lookup is treated as an environment
        // with nothing set.
        const char* value = environment ? environment(name) : nullptr;
        // A variable set to an empty string counts as unset. With LC_ALL="" and LANG="de_DE.UTF-8"
        // the result is "de_DE.UTF-8".
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

std::string LanguageCodeOfLocale(std::string_view locale)
{
    // find_first_of returns npos, the largest size, when there is no separator; the minimum then
    // takes the whole name.
    const auto end = std::min(locale.find_first_of("_-.@"), locale.size());
    const auto code = locale.substr(0, end);
    const bool letters = std::all_of(code.begin(), code.end(),
                                     [](unsigned char c) { return std::isalpha(c) != 0; });
    // The length test drops "C" (1 letter, also when cut from "C.UTF-8") and "POSIX" (5 letters).
    // It also catches the empty code, for which all_of reports true.
    if (code.size() < 2 || code.size() > 3 || !letters)
        return {};
    return Lowered(code);
}

SystemLanguage LanguageOfLocale(std::string_view locale)
{
    const std::string code = LanguageCodeOfLocale(locale);
    // "zh" has no row in LanguageCodes, so it must be handled before the search. The full locale
    // is passed on because the code alone has lost the region.
    if (code == "zh")
        return ChineseOfRegion(RegionOfLocale(locale));
    // An unusable locale gives an empty code, which equals no row and so falls through to Unknown.
    for (const auto& [known, language] : LanguageCodes) {
        if (code == known)
            return language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DetectSystemLanguage(const EnvironmentLookup& environment)
{
    return LanguageOfLocale(MessagesLocale(environment));
}

std::string_view SystemLanguageName(SystemLanguage language)
{
    // A negative value becomes a huge index in this cast, so the single upper bound below covers
    // both ends of the range.
    const auto index = static_cast<std::size_t>(language);
    return index < LanguageNames.size() ? LanguageNames[index] : LanguageNames[0];
}

} // namespace Engine
