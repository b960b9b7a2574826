// The profile keeps one field per upgrade; the pairing of upgrade and field is one table of
// member pointers, walked by both Load and Save so that the two cannot drift apart.
#include "game/core/GameUpgrades.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsInjector.h"

#include <array>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

// One pairing of upgrade and profile field. The upgrades have different pointer types, which one
// member-pointer type cannot hold, so that side is a function returning the common base.
struct LevelField {
    BaseUpgrade* (*Upgrade)(const GameUpgrades&);
    int GameData::*Field;
};

// Instantiated once per member; the return converts the concrete upgrade pointer to BaseUpgrade,
// and null stays null.
template <auto Member>
BaseUpgrade* UpgradeOf(const GameUpgrades& upgrades)
{
    return upgrades.*Member;
}

// The length must equal the number of rows. Too many rows do not compile, but missing ones would
// be filled with null function pointers, which Load and Save would call.
const std::array<LevelField, 10> LevelFields = {{
    {UpgradeOf<&GameUpgrades::HealthUpgrade>, &GameData::HealthUpgrade},
    {UpgradeOf<&GameUpgrades::SpeedUpgrade>, &GameData::SpeedUpgrade},
    {UpgradeOf<&GameUpgrades::DamageUpgrade>, &GameData::DamageUpgrade},
    {UpgradeOf<&GameUpgrades::MagnetUpgrade>, &GameData::MagnetUpgrade},
    {UpgradeOf<&GameUpgrades::ShieldUpgrade>, &GameData::ShieldUpgrade},
    {UpgradeOf<&GameUpgrades::PenetrationUpgrade>, &GameData::PenetrationUpgrade},
    {UpgradeOf<&GameUpgrades::ExperienceUpgrade>, &GameData::ExperienceUpgrade},
    {UpgradeOf<&GameUpgrades::GreedUpgrade>, &GameData::GreedUpgrade},
    {UpgradeOf<&GameUpgrades::ProjectileSizeUpgrade>, &GameData::ProjectileSizeUpgrade},
    {UpgradeOf<&GameUpgrades::ProjectileSpeedUpgrade>, &GameData::ProjectileSpeedUpgrade},
}};

template <class T>
T* FirstBelow(const Engine::SceneObject& root)
{
    return root.GetComponentInChildren<T>(true);
}

} // namespace

void GameUpgrades::OnAuthoring()
{
    const Engine::SceneObject& root = Object();
    // The types are qualified because the members of the same names hide them inside this class.
    GameData = GetScene().FindFirst<Vostremar::GameData>();
    HealthUpgrade = FirstBelow<Vostremar::HealthUpgrade>(root);
    SpeedUpgrade = FirstBelow<Vostremar::SpeedUpgrade>(root);
    DamageUpgrade = FirstBelow<Vostremar::DamageUpgrade>(root);
    MagnetUpgrade = FirstBelow<Vostremar::MagnetUpgrade>(root);
    ShieldUpgrade = FirstBelow<Vostremar::ShieldUpgrade>(root);
    PenetrationUpgrade = FirstBelow<Vostremar::PenetrationUpgrade>(root);
    ExperienceUpgrade = FirstBelow<Vostremar::ExperienceUpgrade>(root);
    GreedUpgrade = FirstBelow<Vostremar::GreedUpgrade>(root);
    ProjectileSizeUpgrade = FirstBelow<Vostremar::ProjectileSizeUpgrade>(root);
    ProjectileSpeedUpgrade = FirstBelow<Vostremar::ProjectileSpeedUpgrade>(root);
    // Emptied first, so that running this again starts from a fresh list.
    AllUpgrades.clear();
    root.GetComponentsInChildren(AllUpgrades, true);
}

void GameUpgrades::Awake()
{
    EcsInjector::AddInjection(this);
    // A profile that is already wired takes precedence; the scene is searched only without one.
    if (!GameData)
        GameData = GetScene().FindFirst<Vostremar::GameData>();
    if (!GameData) {
        Engine::Log::Warn("GameUpgrades: the scene has no profile; permanent levels are neither loaded nor saved");
        return;
    }
    // The raw pointer cannot tell whether its object still exists, so the handle is kept for
    // LiveProfile to ask.
    _gameDataObject = GameData->Object().Handle();
    _subscribedTo = GameData;
    // The callback holds this object's address, so it has to be withdrawn in OnDestroy. It runs at
    // the start of GameData::Save, before the fields are written to the store.
    _preSaveToken = GameData->PreSave.Subscribe([this] { Save(); });
}

// The profile's fields are filled by GameData::Awake, which must have run before the levels are
// copied from them.
void GameUpgrades::Start() { Load(); }

// Works in either order of destruction. If this object goes first, the levels are copied now and
// the profile writes them later; if the profile goes first, its own final save has already fetched
// them through PreSave.
void GameUpgrades::OnDestroy()
{
    if (Vostremar::GameData* profile = LiveProfile()) {
        Save();
        // Tokens count from 1 in each notification, so on another profile the same number could
        // remove somebody else's callback.
        if (profile == _subscribedTo)
            profile->PreSave.Unsubscribe(_preSaveToken);
    }
    _subscribedTo = nullptr;
    _preSaveToken = -1;
    EcsInjector::RemoveInjection(this);
}

Vostremar::GameData* GameUpgrades::LiveProfile() const
{
    if (!GameData)
        return nullptr;
    // Set in Awake; a profile wired by hand afterwards is trusted as it is.
    if (_gameDataObject.Owner && !_gameDataObject.IsAlive())
        return nullptr;
    return GameData;
}

void GameUpgrades::Load()
{
    Vostremar::GameData* profile = LiveProfile();
    if (!profile)
        return;
    // An upgrade that is absent is skipped.
    for (const LevelField& entry : LevelFields)
        if (BaseUpgrade* upgrade = entry.Upgrade(*this))
            upgrade->GlobalLevel = profile->*entry.Field;
}

// Copies into the profile's memory only; GameData::Save does the writing to the store. An absent
// upgrade leaves its field alone, so a stored level of 3 is still 3 afterwards.
void GameUpgrades::Save()
{
    Vostremar::GameData* profile = LiveProfile();
    if (!profile)
        return;
    for (const LevelField& entry : LevelFields)
        if (BaseUpgrade* upgrade = entry.Upgrade(*this))
            profile->*entry.Field = upgrade->GlobalLevel;
}

} // namespace Zelvorin::Vostremar
