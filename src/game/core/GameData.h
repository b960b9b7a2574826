#pragma once

#include "engine/scene/Component.h"
#include "game/core/ControlBindings.h"
#include "game/core/DeviceSettings.h"
#include "game/core/GameplaySettings.h"
#include "game/core/LanguageChoice.h"

#include <functional>
#include <utility>
#include <vector>

namespace Engine {
class PreferenceStore;
class Platform;
} // namespace Engine

namespace Zelvorin::Vostremar {

// A multicast notification without arguments. Subscribers keep the token to leave again; a
// subscriber may leave (or others may join) while it is being told.
class ProfileNotification {
public:
    using Callback = std::function<void()>;

    [[nodiscard]] int Subscribe(Callback callback);
    void Unsubscribe(int token);
    [[nodiscard]] bool HasSubscribers() const { return !_callbacks.empty(); }
    // Calls every subscriber in subscription order.
    void Raise() const;

private:
    std::vector<std::pair<int, Callback>> _callbacks;
    int _lastToken = 0;
};

// The player's profile: banked money, lifetime statistics, permanent upgrade levels, settings
// and the chosen start weapon. Read from the preference store when its object is created and
// written back (and flushed) when it is destroyed.
class GameData final : public Engine::Component {
public:
    int SessionsCount = 0;
    int Money = 0;
    int TotalKills = 0;
    float TotalTime = 0.0f; // seconds played in all finished runs
    int TotalModifierUpgradesCount = 0;
    int HealthUpgrade = 0;
    int SpeedUpgrade = 0;
    int DamageUpgrade = 0;
    int MagnetUpgrade = 0;
    int ShieldUpgrade = 0;
    int PenetrationUpgrade = 0;
    int ExperienceUpgrade = 0;
    int GreedUpgrade = 0;
    int ProjectileSizeUpgrade = 0;
    int ProjectileSpeedUpgrade = 0;
    bool MusicEnabled = false;
    bool SoundsEnabled = false;
    bool ShadowsEnabled = false;
    int StartWeaponId = -1; // index into GameWeapons::AllWeapons; -1 when none was chosen
    GameplaySettings Gameplay; // extra keys of their own beside the ones above
    DeviceSettings Device;     // volumes, the window and focus: extra keys too
    LanguageChoice Language;   // applied to every text lookup when the profile loads
    ControlBindings Controls;  // the player's key and button bindings, extra keys of their own

    ProfileNotification PreSave;
    ProfileNotification PostSave;
    ProfileNotification PreLoad;
    ProfileNotification PostLoad;

    // The store to read and write. When left null at creation, the store of the runtime's
    // Platform service is used (or a PreferenceStore service); without either the profile
    // lives in memory only.
    Engine::PreferenceStore* Store = nullptr;

    // The most recently created profile, set when it has finished loading. Cleared when that
    // object is destroyed, so it never points at a freed profile: readers test it for null.
    static GameData* Instance;

    // Reads every field from the store (absent keys give their defaults). A value outside its
    // range (money or kills below 0, a permanent level outside 0..5, more than 50 purchases, a
    // start weapon outside -1..11, a play time outside 0..1e9 s) is brought into it, with one
    // warning for all of them, and the file as it was is kept aside by the store.
    void Load();
    // Writes every field to the store and flushes it to disk.
    void Save();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FindStore();
};

} // namespace Zelvorin::Vostremar
