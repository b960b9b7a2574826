#pragma once

#include "engine/ecs/World.h"
#include "engine/scene/Component.h"


namespace Zelvorin::Vostremar {

class BaseWeapon;
class GameSession;

// Keeps a finished run in the services' run history (date, time survived, level, kills,
// weapon, money). Registered for injection while it exists; the lose flow records each run
// once, when it is banked. Without game services (tests, tools) nothing is kept.
class RunHistoryReport final : public Engine::Component {
public:
    // weapon: the weapon in hand when the run ended, or null.
    void Record(const GameSession& session, const BaseWeapon* weapon) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// The catalogue entry of the weapon an entity holds (through its Shooter link and the weapon
// entity's Weapon record), or null when it holds none.
[[nodiscard]] BaseWeapon* HeldWeapon(Engine::Ecs::World& world, Engine::Ecs::Entity shooter);

} // namespace Zelvorin::Vostremar
