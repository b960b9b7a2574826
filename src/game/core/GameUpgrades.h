#pragma once

#include "foundation/Bridge/MonoProvider.h"
#include "game/core/GameData.h"
#include "game/core/BaseUpgrade.h"

#include "engine/scene/ObjectHandle.h"

#include <vector>

namespace Zelvorin::Vostremar {

// The registry of the ten upgrades: loads their permanent levels from the profile when the
// scene starts and copies them back before every profile save and when it is destroyed.
// Registered for injection while it exists.
class GameUpgrades final : public AuthoredComponent {
public:
    Vostremar::GameData* GameData = nullptr; // the scene's profile
    Vostremar::HealthUpgrade* HealthUpgrade = nullptr;
    Vostremar::SpeedUpgrade* SpeedUpgrade = nullptr;
    Vostremar::DamageUpgrade* DamageUpgrade = nullptr;
    Vostremar::MagnetUpgrade* MagnetUpgrade = nullptr;
    Vostremar::ShieldUpgrade* ShieldUpgrade = nullptr;
    Vostremar::PenetrationUpgrade* PenetrationUpgrade = nullptr;
    Vostremar::ExperienceUpgrade* ExperienceUpgrade = nullptr;
    Vostremar::GreedUpgrade* GreedUpgrade = nullptr;
    Vostremar::ProjectileSizeUpgrade* ProjectileSizeUpgrade = nullptr;
    Vostremar::ProjectileSpeedUpgrade* ProjectileSpeedUpgrade = nullptr;
    // Every upgrade below this object in hierarchy order: the order of the shop cards and of
    // the level-up candidates before they are shuffled.
    std::vector<BaseUpgrade*> AllUpgrades;

    // Wires the profile (the scene's GameData) and the upgrades below this object.
    void OnAuthoring() override;

    // GlobalLevel of each upgrade <- the matching profile field (taken as stored).
    void Load();
    // The matching profile field <- GlobalLevel of each upgrade (in memory; GameData::Save
    // writes the store).
    void Save();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The profile while its object lives (it may be destroyed first when the scene goes).
    [[nodiscard]] Vostremar::GameData* LiveProfile() const;

    Engine::ObjectHandle _gameDataObject;
    Vostremar::GameData* _subscribedTo = nullptr;
    int _preSaveToken = -1;
};

} // namespace Zelvorin::Vostremar
