// The content readers are driven exactly as the game drives them at start-up: the text is
// parsed as the named file and handed to that file's Read. The wave schedule needs the enemy
// catalogue, which is read once from the shipped content.
#include "FuzzEntries.h"

#include "engine/platform/PreferenceFormat.h"

#include "foundation/Content/ContentFile.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/core/Layers.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"
#include "game/items/ItemContent.h"
#include "game/items/UpgradeContent.h"
#include "game/player/PlayerContent.h"
#include "game/weapons/WeaponContent.h"

#include <array>
#include <cstdlib>
#include <string>

namespace VostremarFuzz {

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

template <class Read>
void ReadContent(const std::uint8_t* data, std::size_t size, const char* name, Read read)
{
    try {
        read(ContentFile::Parse(Text(data, size), name).Root());
    } catch (const ContentError&) {
        // refused with its file, line and field: the expected outcome for a broken file
    }
}

const EnemyCatalogue& ShippedEnemies()
{
    static const EnemyCatalogue catalogue = EnemyCatalogue::Load(std::string(VOSTREMAR_SOURCE_DIR) + "/content/enemies.toml");
    return catalogue;
}

void Localization(const std::uint8_t* data, std::size_t size)
{
    LocalizationManager::Reset();
    try {
        LocalizationManager::Parse(Text(data, size), "localization.csv");
    } catch (const ContentError&) {
    }
    LocalizationManager::Reset();
}

void Weapons(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "weapons.toml", [](const ContentTable& root) { (void)ReadWeaponContent(root); });
}

void Enemies(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "enemies.toml", [](const ContentTable& root) { (void)EnemyCatalogue::Read(root); });
}

void Waves(const std::uint8_t* data, std::size_t size)
{
    const EnemyCatalogue& enemies = ShippedEnemies();
    ReadContent(data, size, "waves.toml", [&](const ContentTable& root) { (void)WaveSchedule::Read(root, enemies); });
}

void Upgrades(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "upgrades.toml", [](const ContentTable& root) { (void)ReadUpgradeContent(root); });
}

void Items(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "items.toml", [](const ContentTable& root) { (void)ReadItemContent(root); });
}

void Layers(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "layers.toml", [](const ContentTable& root) { (void)LayerSettings::Read(root); });
}

void Player(const std::uint8_t* data, std::size_t size)
{
    ReadContent(data, size, "player.toml", [](const ContentTable& root) { (void)PlayerContent::Read(root); });
}

// The profile reader keeps what it can of any text; what it kept must write out and read back
// as the very same values (a key or number that does not survive would be lost at the save).
void Profile(const std::uint8_t* data, std::size_t size)
{
    const Engine::PreferenceParse parse = Engine::ParsePreferences(Text(data, size));
    const Engine::PreferenceParse again = Engine::ParsePreferences(Engine::FormatPreferences(parse.Values));
    if (!again.Ok || again.Values != parse.Values)
        std::abort();
}

const std::array AllEntries {
    Entry {"localization", Localization}, Entry {"weapons", Weapons}, Entry {"enemies", Enemies},
    Entry {"waves", Waves},               Entry {"upgrades", Upgrades}, Entry {"items", Items},
    Entry {"layers", Layers},             Entry {"player", Player},     Entry {"profile", Profile},
};

} // namespace

std::span<const Entry> Entries() { return AllEntries; }

const Entry* FindEntry(std::string_view name)
{
    for (const Entry& entry : AllEntries)
        if (entry.Name == name)
            return &entry;
    return nullptr;
}

} // namespace VostremarFuzz
