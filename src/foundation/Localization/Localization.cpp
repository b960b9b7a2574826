/*
 * Looks up the text of a key for a language and falls back step by step instead of failing.
 * Localize takes the table and current language from LocalizationManager, Lookup trims the key and
 * finds its Element, and GetValue picks the text. A key without any text comes back in angle
 * brackets.
 */
#include "foundation/Localization/Localization.h"

#include "foundation/Localization/LocalizationManager.h"

namespace Zelvorin {

namespace {
std::string Bracketed(std::string_view text)
{
    std::string bracketed;
    bracketed.reserve(text.size() + 2);
    bracketed.append(1, '<').append(text).append(1, '>');
    return bracketed;
}
} // namespace

bool Localization::Element::AddValue(std::string languageKey, std::string text)
{
    // The first text wins: adding "en" again returns false and keeps the old one.
    if (FindValue(languageKey))
        return false;
    Values.emplace_back(std::move(languageKey), std::move(text));
    return true;
}

// The match is exact, including case. The pointer is into Values, so adding a value can invalidate
// it.
const std::string* Localization::Element::FindValue(std::string_view languageKey) const
{
    for (const auto& [language, text] : Values)
        if (language == languageKey)
            return &text;
    return nullptr;
}

std::string Localization::Element::GetValue(std::string_view languageCode) const
{
    // With only "fr" and "ru" present, asking for "de" gives the "ru" text.
    for (std::string_view language : {languageCode, std::string_view("en"), std::string_view("ru")})
        if (const std::string* text = FindValue(language))
            return *text;
    if (!Values.empty())
        return Values.front().second;
    return Bracketed(Key.empty() ? std::string_view("EMPTY") : std::string_view(Key));
}

std::string_view Localization::Trim(std::string_view key)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = key.find_first_not_of(blanks);
    // A key of blanks only ends here, since substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    const auto last = key.find_last_not_of(blanks);
    // For " ok " first is 1 and last is 2, giving two characters. The view points into the
    // caller's text.
    return key.substr(first, last - first + 1);
}

std::string Localization::Lookup(std::string_view key, std::string_view languageKey) const
{
    const std::string_view trimmed = Trim(key);
    const auto found = Elements.find(trimmed);
    if (found == Elements.end())
        return Bracketed(trimmed);
    return found->second.GetValue(languageKey);
}

std::string Localization::Localize(std::string_view key)
{
    const Localization* table = LocalizationManager::Localization();
    if (!table)
        return Bracketed(Trim(key));
    return table->Lookup(key, LocalizationManager::GetCurrentLocalizationKey());
}

} // namespace Zelvorin
