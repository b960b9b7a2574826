#pragma once

#include "engine/platform/SystemLanguage.h"
#include "foundation/Localization/Localization.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {
class Platform;
}

namespace Zelvorin {

// Reads the game's text table once per process and decides which of its languages to show.
//
// The table is comma-separated: a header row "key,<language>,<language>,..." and one row per
// text key. A cell may be written in double quotes to hold commas ("Faster, stronger"; a
// doubled quote inside stands for one). Lines may end in LF or CR-LF. Main thread only.
class LocalizationManager {
public:
    // The table of the process; null until the first parse.
    [[nodiscard]] static const Zelvorin::Localization* Localization();

    // Reads and parses a table file at start-up (see Parse). A missing file, or one that is
    // not a regular file of a sane size, is a ContentError.
    static void LoadFile(const std::filesystem::path& file);
    // Parses a table unless the process already holds a non-empty one. A duplicate text key, a
    // row with fewer cells than the header, an empty language key in the header or an unclosed
    // quote stop the parse with a ContentError naming the file, line and field; the rows before
    // it stay loaded. An empty table, a header without languages or a table with no texts
    // is a ContentError too. A language named twice in the header logs one error per text and keeps
    // the first column of that language.
    static void Parse(std::string_view text, const std::string& fileName);
    // Forgets the table, so the next parse reads a new one (tests).
    static void Reset();

    // The table's language key for a system language ("de", "zh-CN"), or empty for none.
    [[nodiscard]] static std::string_view GetLocalizationKey(Engine::SystemLanguage language);
    // The language code of the system locale ("de", "ga"), or empty when none is set; the
    // second source, for languages the system-language list does not know.
    [[nodiscard]] static std::string GetLocaleLanguageKey();
    // The language key used for every lookup: the language the player chose (ChooseLanguage),
    // else the system language's key, else the locale's language code, else "en". Asked again
    // on every call, never cached.
    [[nodiscard]] static std::string GetCurrentLocalizationKey();
    // The player's choice of language ("de"); empty follows the system again.
    static void ChooseLanguage(std::string languageKey);
    [[nodiscard]] static const std::string& ChosenLanguage();

    // Takes the system language from this platform from now on (null: from the process
    // environment, the default). The platform must outlive its use here.
    static void UsePlatform(const Engine::Platform* platform);
    // Takes the system language from these environment variables (tests); the default is the
    // process environment.
    static void UseEnvironment(Engine::EnvironmentLookup environment);
};

} // namespace Zelvorin
