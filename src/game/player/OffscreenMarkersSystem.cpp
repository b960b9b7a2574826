/*
 * Each run projects the living enemies to screen points and gives a marker image to those that
 * Mark accepts. The placing is bracketed by Begin and End, so markers left over from the previous
 * frame are hidden.
 */
#include "game/player/OffscreenMarkersSystem.h"

#include "engine/scene/Graphics.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/CombatComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/player/OffscreenMarkers.h"

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

void OffscreenMarkersSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy> {}, Exc<Dead> {});
    _gameData = injector.Get<GameData>();
    _markers = injector.Get<OffscreenMarkers>();
}

void OffscreenMarkersSystem::Run(Systems&)
{
    if (!_markers)
        return;
    _markers->Begin();
    // Without game data the markers count as switched on.
    const bool on = !_gameData || _gameData->Gameplay.OffscreenMarkers;
    const auto view = on ? _markers->View() : std::nullopt;
    // With the setting off or no view, nothing is placed and End hides the whole set.
    if (view) {
        const glm::vec2 viewport = _markers->Viewport();
        auto& poses = _world->GetPool<EcsTransform>();
        for (Entity entity : _enemies->Each()) {
            const auto point = view->WorldToScreen(poses.Get(entity).Position + glm::vec3(0.0f, BodyHeight, 0.0f));
            if (!point)
                continue;
            if (const auto mark = OffscreenMarkers::Mark(*point, viewport, OffscreenMarkers::EdgeInsetPixels))
                if (!_markers->Place(*mark))
                    break;
        }
    }
    _markers->End();
}

} // namespace Zelvorin::Vostremar
