// The profile reads and writes its keys in two fixed orders (the read order and the save order
// differ). They are spelled out as two plain sequences rather than one table so that each order
// can be read at a glance. The file work (temporary file, sync, rename, setting a bad file
// aside) belongs to the preference store; the profile only decides what goes in it.
#include "game/core/GameData.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

GameData* GameData::Instance = nullptr;

int ProfileNotification::Subscribe(Callback callback)
{
    const int token = ++_lastToken;
    _callbacks.emplace_back(token, std::move(callback));
    return token;
}

void ProfileNotification::Unsubscribe(int token)
{
    std::erase_if(_callbacks, [token](const auto& entry) { return entry.first == token; });
}

void ProfileNotification::Raise() const
{
    const auto callbacks = _callbacks;
    for (const auto& [token, callback] : callbacks)
        callback();
}

namespace {

int ReadInt(const Engine::PreferenceStore* store, const char* key, int defaultValue)
{
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float ReadFloat(const Engine::PreferenceStore* store, const char* key, float defaultValue)
{
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

// A bool is kept as an integer; anything but zero reads as true.
bool ReadBool(const Engine::PreferenceStore* store, const char* key, bool defaultValue)
{
    return ReadInt(store, key, defaultValue ? 1 : 0) != 0;
}

void WriteBool(Engine::PreferenceStore& store, const char* key, bool value) { store.SetInt(key, value ? 1 : 0); }

} // namespace

void GameData::Awake()
{
    EcsInjector::AddInjection(this);
    FindStore();
    Load();
    Instance = this;
}

void GameData::OnDestroy()
{
    Save();
    EcsInjector::RemoveInjection(this);
    if (Instance == this)
        Instance = nullptr;
}

void GameData::FindStore()
{
    if (Store)
        return;
    Engine::Runtime& runtime = GetRuntime();
    if (auto* platform = runtime.GetService<Engine::Platform>()) {
        Store = &platform->Preferences();
    } else if (auto* store = runtime.GetService<Engine::PreferenceStore>()) {
        Store = store;
    } else {
        Engine::Log::Warn("GameData: no preference store; the profile is kept in memory only");
    }
}

void GameData::Load()
{
    if (PreLoad.HasSubscribers())
        PreLoad.Raise();

    const Engine::PreferenceStore* store = Store;
    SessionsCount = ReadInt(store, "SessionsCount", 0);
    TotalModifierUpgradesCount = ReadInt(store, "TotalModifierUpgradesCount", 0);
    Money = ReadInt(store, "Money", 0);
    TotalKills = ReadInt(store, "TotalKills", 0);
    TotalTime = ReadFloat(store, "TotalTime", 0.0f);
    HealthUpgrade = ReadInt(store, "HealthUpgrade", 0);
    SpeedUpgrade = ReadInt(store, "SpeedUpgrade", 0);
    DamageUpgrade = ReadInt(store, "DamageUpgrade", 0);
    MagnetUpgrade = ReadInt(store, "MagnetUpgrade", 0);
    ShieldUpgrade = ReadInt(store, "ShieldUpgrade", 0);
    PenetrationUpgrade = ReadInt(store, "PenetrationUpgrade", 0);
    ExperienceUpgrade = ReadInt(store, "ExperienceUpgrade", 0);
    GreedUpgrade = ReadInt(store, "GreedUpgrade", 0);
    ProjectileSizeUpgrade = ReadInt(store, "ProjectileSizeUpgrade", 0);
    ProjectileSpeedUpgrade = ReadInt(store, "ProjectileSpeedUpgrade", 0);
    MusicEnabled = ReadBool(store, "MusicEnabled", true);
    SoundsEnabled = ReadBool(store, "SoundsEnabled", true);
    ShadowsEnabled = ReadBool(store, "ShadowsEnabled", true);
    StartWeaponId = ReadInt(store, "StartWeaponId", -1);
    Gameplay = {};
    Language = {};
    if (store) {
        Gameplay.Load(*store);
        Language.Load(*store);
    }
    Language.Apply();

    if (PostLoad.HasSubscribers())
        PostLoad.Raise();
}

void GameData::Save()
{
    // Subscribers (the upgrade registry) copy their levels in here.
    if (PreSave.HasSubscribers())
        PreSave.Raise();

    if (Engine::PreferenceStore* store = Store) {
        store->SetInt("SessionsCount", SessionsCount);
        store->SetInt("TotalModifierUpgradesCount", TotalModifierUpgradesCount);
        store->SetInt("HealthUpgrade", HealthUpgrade);
        store->SetInt("SpeedUpgrade", SpeedUpgrade);
        store->SetInt("DamageUpgrade", DamageUpgrade);
        store->SetInt("MagnetUpgrade", MagnetUpgrade);
        store->SetInt("ShieldUpgrade", ShieldUpgrade);
        store->SetInt("PenetrationUpgrade", PenetrationUpgrade);
        store->SetInt("ExperienceUpgrade", ExperienceUpgrade);
        store->SetInt("GreedUpgrade", GreedUpgrade);
        store->SetInt("ProjectileSizeUpgrade", ProjectileSizeUpgrade);
        store->SetInt("ProjectileSpeedUpgrade", ProjectileSpeedUpgrade);
        store->SetInt("Money", Money);
        store->SetInt("TotalKills", TotalKills);
        store->SetFloat("TotalTime", TotalTime);
        WriteBool(*store, "MusicEnabled", MusicEnabled);
        WriteBool(*store, "SoundsEnabled", SoundsEnabled);
        WriteBool(*store, "ShadowsEnabled", ShadowsEnabled);
        store->SetInt("StartWeaponId", StartWeaponId);
        Gameplay.Save(*store);
        Language.Save(*store);

        // A failed flush is logged by the store and the values stay in memory for the next try.
        (void)store->Flush();
    }

    if (PostSave.HasSubscribers())
        PostSave.Raise();
}

} // namespace Zelvorin::Vostremar
