/*
 * Writes one particle at each player entity that is not Dead, into the renderer held by an
 * injected scene component. The component registers itself on Awake, so it has to be awake before
 * the system's Inject asks for it; otherwise Run does nothing.
 */
#include "game/drawing/DrawPlayerSilhouetteSystem.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/CombatComponents.h"
#include "game/core/PlayerComponents.h"

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

void PlayerSilhouette::Awake() { EcsInjector::AddInjection(this); }

// Pairs with Awake, so that the registration does not outlive the component.
void PlayerSilhouette::OnDestroy() { EcsInjector::RemoveInjection(this); }

void DrawPlayerSilhouetteSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<EcsTransform, Player> {}, Exc<Dead> {});
    _silhouette = injector.Get<PlayerSilhouette>();
}

void DrawPlayerSilhouetteSystem::Init(Systems&) { _batch.Allocate(_silhouette ? _silhouette->Renderer : nullptr); }

void DrawPlayerSilhouetteSystem::Run(Systems&)
{
    if (!_silhouette)
        return;
    auto& poses = _world->GetPool<EcsTransform>();
    // The renderer is read from the component every frame, while the batch was allocated for the
    // one set at Init.
    _batch.Begin(_silhouette->Renderer);
    for (Entity entity : _players->Each()) {
        if (_batch.IsFull())
            break;
        Engine::Particle& particle = _batch.Next();
        particle.Position = poses.Get(entity).Position + glm::vec3(0.0f, CentreHeight, 0.0f);
        particle.RotationDegrees = glm::vec3(0.0f); // a capsule looks the same from every side
        particle.Color = {150, 225, 255, 170};
        particle.Size = glm::vec3(1.0f);
    }
    _batch.HandOver();
}

} // namespace Zelvorin::Vostremar
