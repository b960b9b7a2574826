/*
 * Moves the player's settings between memory and the integer preference store, and turns the
 * camera lead into a factor. Load and Save name the same keys, so a key renamed in one must be
 * renamed in the other or the saved value is no longer read back.
 */
#include "game/core/GameplaySettings.h"

#include "engine/platform/PreferenceStore.h"

namespace Zelvorin::Vostremar {

namespace {

// A flag is kept as an integer; anything but zero reads as true, as for the profile's others.
bool ReadFlag(const Engine::PreferenceStore& store, const char* key, bool defaultValue)
{
    return store.GetInt(key, defaultValue ? 1 : 0) != 0;
}

void WriteFlag(Engine::PreferenceStore& store, const char* key, bool value) { store.SetInt(key, value ? 1 : 0); }

// A stored lead outside the three known values (an edited or newer file) falls back to Full.
CameraLead ReadLead(const Engine::PreferenceStore& store)
{
    // The enumerator's number is what the store holds, so renumbering CameraLead would change the
    // meaning of saved profiles.
    const int stored = store.GetInt("CameraLead", static_cast<int>(CameraLead::Full));
    // Checked before the cast: 0 to 2 pass, while -1 or 3 give Full. The upper bound relies on Off
    // staying the last enumerator.
    return stored >= 0 && stored <= static_cast<int>(CameraLead::Off) ? static_cast<CameraLead>(stored) : CameraLead::Full;
}

} // namespace

float CameraLeadFactor(CameraLead lead)
{
    switch (lead) {
    case CameraLead::Half:
        return 0.5f;
    case CameraLead::Off:
        return 0.0f;
    // Leaves the switch for the shared return, which also covers a value outside the enumeration.
    case CameraLead::Full:
        break;
    }
    return 1.0f;
}

void GameplaySettings::Load(const Engine::PreferenceStore& store)
{
    // Fallbacks come from a fresh instance, not from the current members, so an absent key resets
    // its flag even if this object was changed before.
    const GameplaySettings defaults;
    ChooseUpgrades = ReadFlag(store, "ChooseUpgrades", defaults.ChooseUpgrades);
    MuzzleFlash = ReadFlag(store, "MuzzleFlash", defaults.MuzzleFlash);
    HitSparks = ReadFlag(store, "HitSparks", defaults.HitSparks);
    DamageNumbers = ReadFlag(store, "DamageNumbers", defaults.DamageNumbers);
    ScreenShake = ReadFlag(store, "ScreenShake", defaults.ScreenShake);
    Lead = ReadLead(store);
    OffscreenMarkers = ReadFlag(store, "OffscreenMarkers", defaults.OffscreenMarkers);
    AimAssist = ReadFlag(store, "AimAssist", defaults.AimAssist);
    ControlsHintShown = ReadFlag(store, "ControlsHintShown", defaults.ControlsHintShown);
}

void GameplaySettings::Save(Engine::PreferenceStore& store) const
{
    WriteFlag(store, "ChooseUpgrades", ChooseUpgrades);
    WriteFlag(store, "MuzzleFlash", MuzzleFlash);
    WriteFlag(store, "HitSparks", HitSparks);
    WriteFlag(store, "DamageNumbers", DamageNumbers);
    WriteFlag(store, "ScreenShake", ScreenShake);
    store.SetInt("CameraLead", static_cast<int>(Lead));
    WriteFlag(store, "OffscreenMarkers", OffscreenMarkers);
    WriteFlag(store, "AimAssist", AimAssist);
    WriteFlag(store, "ControlsHintShown", ControlsHintShown);
}

} // namespace Zelvorin::Vostremar
