#pragma once

#include <string>
#include <string_view>

namespace Engine {
class PreferenceStore;
}

namespace Zelvorin::Vostremar {

// The language the player picked in the settings, kept in the profile under "Language" as a
// position in the list of offered languages: 0 follows the system's language, then English,
// Russian, German, French and Spanish. New languages go at the end, so stored positions keep
// their meaning.
struct LanguageChoice {
    int Position = 0;

    // The table's language key ("de"), or empty for the system's language.
    [[nodiscard]] std::string_view Key() const;
    // What the settings show: the language's own name, or "System" in the current language.
    [[nodiscard]] std::string Caption() const;
    // The next offered language, back to the system's after the last.
    [[nodiscard]] LanguageChoice Next() const;
    // Makes every text lookup from now on use this language.
    void Apply() const;

    // A stored position outside the list (an edited or newer file) reads as the system's language.
    void Load(const Engine::PreferenceStore& store);
    void Save(Engine::PreferenceStore& store) const;
};

} // namespace Zelvorin::Vostremar
