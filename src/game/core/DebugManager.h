#pragma once

#include "engine/ecs/Entity.h"
#include "foundation/Bridge/MonoProvider.h"

namespace Zelvorin {
class InjectEntity;
}

namespace Zelvorin::Vostremar {

// Development keys, live only in a development run (--dev): E drops a big experience gem and
// M a big coin at the player, G toggles GodMode (a health pick-up on the player every frame),
// Q toggles FastGame (one more unit of normal time scale, a run clock that follows it), L takes
// the player to a tenth of its health, X sets off an explosion at the player. Sits on the
// player's scene object. Registered for injection.
class DebugManager final : public AuthoredComponent {
public:
    bool GodMode = false;
    bool FastGame = false;

    // The player's entity announcer (authored from the same scene object).
    InjectEntity* Player = nullptr;

    void OnAuthoring() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool IsDevelopmentRun() const;
    // The player's entity in the live game world, or NullEntity.
    [[nodiscard]] Engine::Ecs::Entity PlayerEntity() const;
    void ReadKeys(Engine::Ecs::Entity player);
    void DropExperience(Engine::Ecs::Entity player);
    void DropMoney(Engine::Ecs::Entity player);
    void Hurt(Engine::Ecs::Entity player);
    void Explode(Engine::Ecs::Entity player);
    void DropHeal(Engine::Ecs::Entity player);
};

} // namespace Zelvorin::Vostremar
