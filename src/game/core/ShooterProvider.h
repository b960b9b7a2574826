#pragma once

#include "foundation/Bridge/EntityProvider.h"

namespace Zelvorin::Vostremar {

// Gives its entity the Shooter link to the entity of a mounted weapon.
class ShooterProvider final : public EntityProvider {
public:
    // Authoring: whether a weapon is mounted and the weapon object's InjectEntity (or null).
    void SetWeapon(bool hasWeapon, InjectEntity* weapon)
    {
        _hasWeapon = hasWeapon;
        _weapon = weapon;
    }

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;

private:
    bool _hasWeapon = false;
    InjectEntity* _weapon = nullptr;
};

} // namespace Zelvorin::Vostremar
