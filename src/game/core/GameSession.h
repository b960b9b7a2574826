#pragma once

#include "engine/scene/Component.h"
#include "game/core/GameSessionState.h"

namespace Zelvorin::Vostremar {

// The record of one run: its clocks, its counters and its state. Lives as long as the game
// scene; each load of the game scene is a new run with a fresh record. Registered for
// injection while it lives.
class GameSession final : public Engine::Component {
public:
    int GlobalId = 0;                 // not used by the game
    float Time = 0.0f;                // play time in scaled seconds
    float UnscaledTime = 0.0f;        // play time in real seconds, counted only while playing
    int Level = 1;                    // the level shown to the player
    int Kills = 0;
    int Shots = 0;
    int Projectiles = 0;
    float CollectedExperience = 0.0f; // after upgrades
    int CollectedWeapons = 0;
    int CollectedMedKits = 0;
    int CollectedMoney = 0;           // after upgrades
    bool OneMoreAttempt = false;      // the one-more-attempt offer of this run is used up
    GameSessionState State = GameSessionState::Playing;

    // Pick-ups taken in this run, by kind, for the run's summary.
    struct PickupCounts {
        int Gems = 0;
        int Coins = 0;
        int MedKits = 0;
        int Crates = 0;
        int Magnets = 0;
        int Dynamite = 0;
        int Clocks = 0;
    };
    PickupCounts Pickups;
    int WeaponChanges = 0; // a crate mounted a different weapon
    int HudMessages = 0;   // lines shown on the HUD's message line
    int Revives = 0;       // the player got up again after the offer

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
