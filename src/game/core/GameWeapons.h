#pragma once

#include "foundation/Bridge/MonoProvider.h"
#include "game/core/GameData.h"
#include "game/core/BaseWeapon.h"

#include <vector>

namespace Zelvorin::Vostremar {

// The weapon catalogue: the twelve weapons in catalogue order and the tier-weighted random
// draw. One per scene; registered for injection while it exists.
class GameWeapons final : public AuthoredComponent {
public:
    Vostremar::GameData* GameData = nullptr; // the scene's profile
    Vostremar::FlamethrowerWeapon* FlamethrowerWeapon = nullptr;
    Vostremar::MinigunWeapon* MinigunWeapon = nullptr;
    Vostremar::RocketLauncherWeapon* RocketLauncherWeapon = nullptr;
    Vostremar::SmgWeapon* SmgWeapon = nullptr;
    Vostremar::VulcanWeapon* VulcanWeapon = nullptr;
    Vostremar::AssaultRifleWeapon* AssaultRifleWeapon = nullptr;
    Vostremar::MachineGunWeapon* MachineGunWeapon = nullptr;
    Vostremar::RailgunWeapon* RailgunWeapon = nullptr;
    Vostremar::ShotgunWeapon* ShotgunWeapon = nullptr;
    Vostremar::DoubleBarreledGunWeapon* DoubleBarreledGunWeapon = nullptr;
    Vostremar::Spas12Weapon* Spas12Weapon = nullptr;
    Vostremar::Spas15Weapon* Spas15Weapon = nullptr;
    // Every weapon below this object in hierarchy order; GameData::StartWeaponId indexes it.
    std::vector<BaseWeapon*> AllWeapons;

    // Wires the profile and the weapons below this object (inactive ones included).
    void OnAuthoring() override;

    // Distinct weapons drawn by tier weight (tier 1 four times as likely as tier 4, tier 5 and
    // above never), in the order first drawn. Asking for more than can be drawn gives every
    // drawable weapon. With no drawable weapon: the first two of AllWeapons in random order.
    [[nodiscard]] std::vector<BaseWeapon*> GetRandomWeapons(int count);
    // Builds the weighted list of indices into AllWeapons, once: index i appears 5 - Tier times.
    void SetupRandomizedWeaponArray();
    [[nodiscard]] const std::vector<int>& RandomizedWeaponArray() const { return _randomizedWeaponArray; }

    // The weapon a run starts with: SmgWeapon when none was chosen (a negative id), else
    // AllWeapons[startWeaponId]; an id past the catalogue falls back to SmgWeapon with a warning.
    [[nodiscard]] BaseWeapon* StartWeapon(int startWeaponId) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<int> _randomizedWeaponArray;
    int _drawableCount = 0; // distinct weapons in the list
};

} // namespace Zelvorin::Vostremar
