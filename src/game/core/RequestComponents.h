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
