#pragma once

#include "engine/platform/UserDataFolder.h"

#include <string>
#include <string_view>

namespace Engine {

// The operating system's language, as the game's localization table knows languages.
enum class SystemLanguage {
    Unknown,
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan,
    Chinese, ChineseSimplified, ChineseTraditional,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew,
    Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian,
    Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish,
    Thai, Turkish, Ukrainian, Vietnamese,
};

// The locale that decides message texts: LC_ALL, then LC_MESSAGES, then LANG (the first set
// and non-empty one); empty when none is set.
[[nodiscard]] std::string MessagesLocale(const EnvironmentLookup& environment);

// The lower-case language code of a POSIX locale name ("pt_BR.UTF-8" gives "pt"); empty for
// "C", "POSIX", an empty name or one that does not start with two or three letters.
[[nodiscard]] std::string LanguageCodeOfLocale(std::string_view locale);

// The language of a POSIX locale name ("de_DE.UTF-8", "zh_TW", "nb_NO"); Unknown when the
// language is not one of the list or the name is unusable.
[[nodiscard]] SystemLanguage LanguageOfLocale(std::string_view locale);

// The language of the messages locale of the environment; read again on every call.
[[nodiscard]] SystemLanguage DetectSystemLanguage(const EnvironmentLookup& environment);

// The language's name as written in the enumeration ("SerboCroatian"), for the log.
[[nodiscard]] std::string_view SystemLanguageName(SystemLanguage language);

} // namespace Engine
