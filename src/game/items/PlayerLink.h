#pragma once

#include "engine/ecs/World.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Zelvorin::Vostremar {

class BaseWeapon;

// Everything the item systems ask of the player's scene side, in one place: where the player
// is, the weapon in hand, mounting a weapon, the HUD's message line and the text table.
//
// The player is found through its entity (Player with a live TransformRef), the weapon in hand
// through its Shooter link. Mounting, the message line and localization belong to the player's
// weapon mount, its HUD and the text table; the scene side sets the three hooks when those
// exist. A missing hook mounts nothing, shows nothing, and gives a text key back unchanged.
// Registered for injection while it lives.
class PlayerLink final : public Engine::Component {
public:
    // PlayerWeapon.Select(weapon): mounts the weapon, or only levels it when it is in hand.
    std::function<void(BaseWeapon& weapon)> Select;
    // PlayerLevelUpInfo.Show(text): queues a message on the HUD line.
    std::function<void(const std::string& text)> Show;
    // Localization.Localize(key): the text of a key in the player's language.
    std::function<std::string(const std::string& key)> LocalizeKey;

    // The text of a key (the key itself without a table).
    [[nodiscard]] std::string Localize(const std::string& key) const { return LocalizeKey ? LocalizeKey(key) : key; }
    void ShowMessage(const std::string& text) const
    {
        if (Show)
            Show(text);
    }
    void SelectWeapon(BaseWeapon& weapon) const
    {
        if (Select)
            Select(weapon);
    }

    // The player entity: the first with Player and a TransformRef whose object still exists,
    // or NullEntity.
    [[nodiscard]] static Engine::Ecs::Entity FindPlayer(Engine::Ecs::World& world);
    // The player's scene object (the controller's object), or nullptr when it is gone.
    [[nodiscard]] static Engine::SceneObject* PlayerObject(Engine::Ecs::World& world, Engine::Ecs::Entity player);
    // The catalogue entry of the weapon the entity holds (through Shooter and the weapon
    // entity's Weapon record), or nullptr when it holds none.
    [[nodiscard]] static BaseWeapon* CurrentWeapon(Engine::Ecs::World& world, Engine::Ecs::Entity shooter);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
