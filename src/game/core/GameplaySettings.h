#pragma once

#include <cstdint>

namespace Engine {
class PreferenceStore;
}

namespace Zelvorin::Vostremar {

// How far the camera leans towards the aim: the whole five-unit look-ahead, half of it, or none.
enum class CameraLead : std::uint8_t { Full = 0, Half = 1, Off = 2 };

// The part of the look-ahead a lead setting keeps (1, 0.5 or 0).
[[nodiscard]] float CameraLeadFactor(CameraLead lead);

// The player's choices about how a run plays and looks, and whether the first-run controls
// hint has been seen. Kept in the profile beside its other keys, one integer each; a profile
// written before these existed reads every one as its default.
struct GameplaySettings {
    bool ChooseUpgrades = false;   // a level-up offers a choice of upgrades instead of a random one
    bool MuzzleFlash = true;       // a short flash at the muzzle on every shot
    bool HitSparks = true;         // sparks where a projectile hits an enemy
    bool DamageNumbers = true;     // the damage of each hit floats up from the enemy
    bool ScreenShake = true;       // the camera shakes a little when the character is hurt
    CameraLead Lead = CameraLead::Full;
    bool OffscreenMarkers = true;  // enemies just off screen are marked at the screen's edge
    bool AimAssist = false;        // the aim snaps to the nearest enemy near the pointer or stick
    bool ControlsHintShown = false; // the first-run controls hint has done its job

    // Reads every key (absent keys, or values out of range, give the defaults above).
    void Load(const Engine::PreferenceStore& store);
    // Writes every key (not flushed: the profile flushes once for all of its keys).
    void Save(Engine::PreferenceStore& store) const;
};

} // namespace Zelvorin::Vostremar
