#pragma once

#include <string>

namespace Zelvorin::Vostremar {

class BaseWeapon;

// Requests: entities made with one of these alone, destroyed by their one consumer.
struct LevelUp {};

struct Lose {
    bool Instant = false; // true shows the lose screen at once
};

struct OneMoreAttempt {};

// PlayerWeapon.Select(Weapon): the weapon mount takes the weapon (mounts it, or only levels it
// when it is in hand already). Made by weapon-crate collection; the mount carries it out in
// its frame step of the same frame.
struct SelectWeaponRequest {
    BaseWeapon* Weapon = nullptr;
};

// PlayerController.Restart(): the player is revived after a watched advertisement. Made by the
// one-more-attempt screen; PlayerDeathSystem carries it out in the next per-frame list.
struct ReviveRequest {};

// PlayerController.InstantDeath(): the run ends at once, without the one-more-attempt offer.
// Made by the pause screen's finish; PlayerDeathSystem carries it out in the next per-frame
// list, before the run's state and lose systems, so the lose screen follows in that frame.
struct InstantDeathRequest {};

// The pause screen's Settings button: the settings window opens over the paused run. Made by
// the pause screen; the settings window of the game scene shows itself and destroys it in its
// next frame step.
struct OpenSettingsRequest {};

// Lives while the settings window (or a window opened from it) is shown over the paused run,
// kept by that window: the back key then closes the window, and the pause stays.
struct SettingsOverRun {};

// PlayerLevelUpInfo.Show(Text): a line for the HUD's message queue. Made by weapon-crate
// collection and by level-ups; UpdatePlayerUISystem hands it to the HUD in the late list.
struct HudMessage {
    std::string Text;
};

// A factor on the game's time scale while the entity lives.
struct TimeSpeed {
    float Value = 0.0f;
    float Duration = 0.0f; // seconds left, counted down in real time while no screen is shown
};

} // namespace Zelvorin::Vostremar
