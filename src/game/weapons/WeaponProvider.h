#pragma once

#include "foundation/Bridge/EntityProvider.h"
#include "game/core/WeaponComponents.h"

#include <string_view>

namespace Engine {
class Transform;
}

namespace Zelvorin::Vostremar {

// Gives a weapon model's entity its firing record. The weapon entity is never pose-synchronised:
// shots read the muzzle (Source) directly. Destroying the model destroys the entity.
class WeaponProvider final : public EntityProvider {
public:
    // A copy of the authored record.
    [[nodiscard]] Vostremar::Weapon Weapon() const { return _weapon; }
    // Authoring: the record this provider gives its entity.
    void SetWeapon(const Vostremar::Weapon& weapon) { _weapon = weapon; }

    // Authoring: finds the InjectEntity, and the muzzle (the first descendant named "source")
    // when the record names none.
    void OnAuthoring() override;

    // The first descendant of t named childName ignoring case, depth first in child order
    // (a match deep in the first child beats a direct second child); nullptr when none.
    [[nodiscard]] static Engine::Transform* FindChild(Engine::Transform& t, std::string_view childName);

protected:
    void OnInjected(Engine::Ecs::Entity entity) override;
    void OnDestroy() override;

private:
    Vostremar::Weapon _weapon = DefaultWeapon();

    [[nodiscard]] static Vostremar::Weapon DefaultWeapon();
};

} // namespace Zelvorin::Vostremar
