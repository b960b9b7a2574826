/*
 * Turns upgrade tables from a content file into checked definitions, and definitions into scene
 * objects. UpgradeClasses ties both halves together: reading checks names against it, for unknown
 * as well as absent classes, and building takes from it the function that attaches the component.
 * LoadUpgradeContent opens the file and hands its root to ReadUpgradeContent, whose result
 * CreateGameUpgrades accepts in the same order.
 */
#include "game/items/UpgradeContent.h"

#include "engine/scene/Scene.h"
#include "game/core/GameUpgrades.h"

#include <array>
#include <set>

namespace Zelvorin::Vostremar {

namespace {

using Engine::SceneObject;

// Pairs a class name, as the content spells it, with the function that adds that component to an
// object.
struct UpgradeClass {
    const char* Name;
    BaseUpgrade& (*Attach)(SceneObject&);
};

// Gives the different AddComponent instantiations one signature, so that they fit one table; T
// must derive from BaseUpgrade.
template <class T>
BaseUpgrade& AttachUpgrade(SceneObject& object)
{
    return object.AddComponent<T>();
}

// A class added here becomes mandatory in the content too, because ReadUpgradeContent asks for an
// entry for each row.
const std::array<UpgradeClass, 10> UpgradeClasses = {{
    {"HealthUpgrade", AttachUpgrade<HealthUpgrade>},
    {"SpeedUpgrade", AttachUpgrade<SpeedUpgrade>},
    {"DamageUpgrade", AttachUpgrade<DamageUpgrade>},
    {"MagnetUpgrade", AttachUpgrade<MagnetUpgrade>},
    {"ShieldUpgrade", AttachUpgrade<ShieldUpgrade>},
    {"PenetrationUpgrade", AttachUpgrade<PenetrationUpgrade>},
    {"ExperienceUpgrade", AttachUpgrade<ExperienceUpgrade>},
    {"GreedUpgrade", AttachUpgrade<GreedUpgrade>},
    {"ProjectileSizeUpgrade", AttachUpgrade<ProjectileSizeUpgrade>},
    {"ProjectileSpeedUpgrade", AttachUpgrade<ProjectileSpeedUpgrade>},
}};

// Returns null for an unknown name; otherwise the pointer is into the static table and stays
// valid.
const UpgradeClass* FindClass(const std::string& name)
{
    for (const UpgradeClass& entry : UpgradeClasses)
        if (name == entry.Name)
            return &entry;
    return nullptr;
}

// Every upgrade class has this many permanent levels; each needs a price.
constexpr int PermanentLevels = 5;
// A price above this could not be saved up in a lifetime; the bound also keeps a scaled
// price far from the end of an int.
constexpr int MaximumPrice = 100000000;
constexpr std::size_t MaximumPrices = 64;
constexpr std::size_t MaximumUpgrades = 64;

UpgradeDefinition ReadUpgrade(const ContentTable& table)
{
    UpgradeDefinition upgrade;
    upgrade.Class = table.String("class");
    table.Require(FindClass(upgrade.Class) != nullptr, "class", "unknown upgrade class '" + upgrade.Class + "'");
    upgrade.Icon = table.String("icon");
    upgrade.LocalizedTitleKey = table.String("title_key");
    upgrade.LocalizedDescriptionKey = table.String("description_key");
    upgrade.Cost = table.Ints("cost");
    // Four prices fail here and five pass; up to 64 are accepted, more than the levels need.
    table.Require(upgrade.Cost.size() >= static_cast<std::size_t>(PermanentLevels), "cost",
                  "needs a price for each of the " + std::to_string(PermanentLevels) + " permanent levels");
    table.Require(upgrade.Cost.size() <= MaximumPrices, "cost", "holds more than " + std::to_string(MaximumPrices) + " prices");
    for (int price : upgrade.Cost)
        table.Require(price >= 0 && price <= MaximumPrice, "cost",
                      "prices must lie in [0, " + std::to_string(MaximumPrice) + "]");
    return upgrade;
}

} // namespace

std::vector<UpgradeDefinition> ReadUpgradeContent(const ContentTable& root)
{
    std::vector<UpgradeDefinition> upgrades;
    std::set<std::string> seen;
    for (const ContentTable& table : root.Tables("upgrade", MaximumUpgrades)) {
        UpgradeDefinition upgrade = ReadUpgrade(table);
        // The second member of insert's result is false when the class was already there, which is
        // how a repeat is caught.
        table.Require(seen.insert(upgrade.Class).second, "class", "upgrade class '" + upgrade.Class + "' appears twice");
        upgrades.push_back(std::move(upgrade));
    }
    root.RejectUnknownKeys();
    // Unknown names and repeats are refused above, so passing this loop means one definition for
    // each class in the table.
    for (const UpgradeClass& entry : UpgradeClasses)
        root.Require(seen.contains(entry.Name), "upgrade", std::string("no entry for ") + entry.Name);
    return upgrades;
}

std::vector<UpgradeDefinition> LoadUpgradeContent(const std::filesystem::path& folder)
{
    return ReadUpgradeContent(ContentFile::Load(folder / "upgrades.toml").Root());
}

SceneObject& CreateGameUpgrades(Engine::Scene& scene, const std::vector<UpgradeDefinition>& content, SceneObject* parent)
{
    SceneObject& root = scene.CreateObject("GameUpgrades", parent);
    root.AddComponent<GameUpgrades>();
    for (const UpgradeDefinition& definition : content) {
        const UpgradeClass* upgradeClass = FindClass(definition.Class);
        if (!upgradeClass)
            continue; // read content never holds one; a hand-made list may
        SceneObject& child = scene.CreateObject(definition.Class, &root);
        BaseUpgrade& upgrade = upgradeClass->Attach(child);
        upgrade.Icon = definition.Icon;
        upgrade.LocalizedTitleKey = definition.LocalizedTitleKey;
        upgrade.LocalizedDescriptionKey = definition.LocalizedDescriptionKey;
        upgrade.Cost = definition.Cost;
    }
    // Runs last so that the set-up meets the children with their fields already filled.
    Authoring::SetUp(root);
    return root;
}

} // namespace Zelvorin::Vostremar
