#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/WeaponComponents.h"

#include <string>

namespace Zelvorin::Vostremar {

// One weapon of the catalogue: its levels, rarity tier, card data and the model template whose
// copies are mounted on the player and laid out as crates.
class BaseWeapon : public Engine::Component {
public:
    int GlobalLevel = 0;     // authored, never changed at run time
    int MaxGlobalLevel = 5;  // read by no game logic
    int SessionLevel = 0;    // starts at its authored value with every load of the game scene
    int MaxSessionLevel = 5;
    std::string Icon;        // name of the card picture in the icon atlas
    std::string LocalizedTitleKey;
    std::string LocalizedDescriptionKey;
    // The model template: a root with InjectEntity and a WeaponProvider carrying WeaponRecord,
    // the model's parts and a child named "source" at the muzzle.
    Engine::Template SceneObject;
    // The firing record every copy's WeaponProvider starts from (Data is this weapon; Source is
    // found in each copy). Its Offset is the model's local position when mounted.
    Weapon WeaponRecord;
    int Tier = 1;            // 1 (common) to 4 (rare); 5 or more is never drawn

    [[nodiscard]] int ResultLevel() const { return GlobalLevel + SessionLevel; }
    // SessionLevel rises by one, never beyond MaxSessionLevel.
    void SelectWeapon();

protected:
    BaseWeapon() = default;
};

class FlamethrowerWeapon final : public BaseWeapon {};
class MinigunWeapon final : public BaseWeapon {};
class RocketLauncherWeapon final : public BaseWeapon {};
class SmgWeapon final : public BaseWeapon {};
class VulcanWeapon final : public BaseWeapon {};
class AssaultRifleWeapon final : public BaseWeapon {};
class MachineGunWeapon final : public BaseWeapon {};
class RailgunWeapon final : public BaseWeapon {};
class ShotgunWeapon final : public BaseWeapon {};
class DoubleBarreledGunWeapon final : public BaseWeapon {};
class Spas12Weapon final : public BaseWeapon {};
class Spas15Weapon final : public BaseWeapon {};

} // namespace Zelvorin::Vostremar
