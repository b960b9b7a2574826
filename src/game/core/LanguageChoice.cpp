/*
 * Keeps the chosen language as a position in a fixed table and stores that position as an integer.
 * Positions are checked against the table before use, as a stored one may lie outside it. Next
 * only returns the following choice; Apply makes a choice take effect and Save records it.
 */
#include "game/core/LanguageChoice.h"

#include "engine/platform/PreferenceStore.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Localization/LocalizationManager.h"

#include <array>

namespace Zelvorin::Vostremar {

namespace {

struct OfferedLanguage {
    std::string_view Key;
    std::string_view Name; // in the language itself
};

// Saved profiles hold positions in this table, so inserting or reordering entries would change
// what they mean.
constexpr std::array<OfferedLanguage, 6> Offered {{
    {"", ""},
    {"en", "English"},
    {"ru", "Русский"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
}};

constexpr const char* StoreKey = "Language";

bool Known(int position) { return position >= 0 && position < static_cast<int>(Offered.size()); }

} // namespace

std::string_view LanguageChoice::Key() const { return Known(Position) ? Offered[Position].Key : std::string_view(); }

std::string LanguageChoice::Caption() const
{
    if (!Known(Position) || Position == 0)
        return Localization::Localize("language_system");
    return std::string(Offered[Position].Name);
}

LanguageChoice LanguageChoice::Next() const
{
    // From position 5, the last, 6 is not known and the choice wraps to 0.
    return {Known(Position + 1) ? Position + 1 : 0};
}

void LanguageChoice::Apply() const { LocalizationManager::ChooseLanguage(std::string(Key())); }

void LanguageChoice::Load(const Engine::PreferenceStore& store)
{
    const int stored = store.GetInt(StoreKey, 0);
    Position = Known(stored) ? stored : 0;
}

void LanguageChoice::Save(Engine::PreferenceStore& store) const { store.SetInt(StoreKey, Position); }

} // namespace Zelvorin::Vostremar
