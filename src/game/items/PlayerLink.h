#pragma once

#include "engine/ecs/World.h"

namespace Engine {
class SceneObject;
}

namespace Zelvorin::Vostremar {

class BaseWeapon;

// What the item systems read of the player, found through the world: the player entity (Player
// with a live TransformRef), its scene object and the weapon in hand (through its Shooter link).
struct PlayerLink {
    // The player entity: the first with Player and a TransformRef whose object still exists,
    // or NullEntity.
    [[nodiscard]] static Engine::Ecs::Entity FindPlayer(Engine::Ecs::World& world);
    // The player's scene object (the controller's object), or nullptr when it is gone.
    [[nodiscard]] static Engine::SceneObject* PlayerObject(Engine::Ecs::World& world, Engine::Ecs::Entity player);
    // The catalogue entry of the weapon the entity holds (through Shooter and the weapon
    // entity's Weapon record), or nullptr when it holds none.
    [[nodiscard]] static BaseWeapon* CurrentWeapon(Engine::Ecs::World& world, Engine::Ecs::Entity shooter);
};

} // namespace Zelvorin::Vostremar
