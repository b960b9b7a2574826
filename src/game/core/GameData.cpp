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

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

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

// The valid ranges of the stored keys. A hand-edited or damaged profile may hold anything: a
// negative balance, a level of a million (an immortal character), a negative play time.
constexpr int Unbounded = std::numeric_limits<int>::max();
constexpr int MaximumPermanentLevel = 5;       // BaseUpgrade::MaxGlobalLevel
constexpr int MaximumUpgradePurchases = 50;    // ten upgrades of five levels each
constexpr int MaximumStartWeaponId = 11;       // twelve weapon classes
constexpr float MaximumTotalSeconds = 1.0e9f;  // about thirty years of play

// Reads the profile's keys, bringing each into its range and noting the keys it mended.
class ProfileReader {
public:
    explicit ProfileReader(const Engine::PreferenceStore* store) : _store(store) {}

    int Int(const char* key, int defaultValue, int minimum, int maximum)
    {
        return Kept(key, ReadInt(_store, key, defaultValue), minimum, maximum);
    }

    float Float(const char* key, float defaultValue, float minimum, float maximum)
    {
        return Kept(key, ReadFloat(_store, key, defaultValue), minimum, maximum);
    }

    // One warning for every mended key; the file as it was is kept aside by the store.
    void Report() const
    {
        if (_mended.empty() || !_store)
            return;
        const auto copy = _store->NoteDamage();
        Engine::Log::Warn("Profile values out of their range were brought back into it: {}{}", fmt::join(_mended, ", "),
                     copy.empty() ? std::string() : " (the file as it was is kept as " + copy.string() + ")");
    }

private:
    template <class Number>
    Number Kept(const char* key, Number value, Number minimum, Number maximum)
    {
        const Number kept = std::clamp(value, minimum, maximum);
        if (kept != value)
            _mended.push_back(fmt::format("{} {} -> {}", key, value, kept));
        return kept;
    }

    const Engine::PreferenceStore* _store;
    std::vector<std::string> _mended;
};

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
    ProfileReader read(store);
    SessionsCount = read.Int("SessionsCount", 0, 0, Unbounded);
    TotalModifierUpgradesCount = read.Int("TotalModifierUpgradesCount", 0, 0, MaximumUpgradePurchases);
    Money = read.Int("Money", 0, 0, Unbounded);
    TotalKills = read.Int("TotalKills", 0, 0, Unbounded);
    TotalTime = read.Float("TotalTime", 0.0f, 0.0f, MaximumTotalSeconds);
    HealthUpgrade = read.Int("HealthUpgrade", 0, 0, MaximumPermanentLevel);
    SpeedUpgrade = read.Int("SpeedUpgrade", 0, 0, MaximumPermanentLevel);
    DamageUpgrade = read.Int("DamageUpgrade", 0, 0, MaximumPermanentLevel);
    MagnetUpgrade = read.Int("MagnetUpgrade", 0, 0, MaximumPermanentLevel);
    ShieldUpgrade = read.Int("ShieldUpgrade", 0, 0, MaximumPermanentLevel);
    PenetrationUpgrade = read.Int("PenetrationUpgrade", 0, 0, MaximumPermanentLevel);
    ExperienceUpgrade = read.Int("ExperienceUpgrade", 0, 0, MaximumPermanentLevel);
    GreedUpgrade = read.Int("GreedUpgrade", 0, 0, MaximumPermanentLevel);
    ProjectileSizeUpgrade = read.Int("ProjectileSizeUpgrade", 0, 0, MaximumPermanentLevel);
    ProjectileSpeedUpgrade = read.Int("ProjectileSpeedUpgrade", 0, 0, MaximumPermanentLevel);
    MusicEnabled = ReadBool(store, "MusicEnabled", true);
    SoundsEnabled = ReadBool(store, "SoundsEnabled", true);
    ShadowsEnabled = ReadBool(store, "ShadowsEnabled", true);
    StartWeaponId = read.Int("StartWeaponId", -1, -1, MaximumStartWeaponId);
    read.Report();
    Gameplay = {};
    Device = {};
    Language = {};
    Controls.Map().ResetToDefaults();
    if (store) {
        Gameplay.Load(*store);
        Device.Load(*store);
        Language.Load(*store);
        Controls.Load(*store);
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
        Device.Save(*store);
        Language.Save(*store);
        Controls.Save(*store);

        // A failed flush is logged by the store and the values stay in memory for the next try.
        (void)store->Flush();
    }

    if (PostSave.HasSubscribers())
        PostSave.Raise();
}

} // namespace Zelvorin::Vostremar
