/*
 * Answers the drawing systems' questions about the pause screen, the player's position, the game
 * time and the colour space. Each answer has a fallback for a missing source, so callers need no
 * null checks. The two link types give their fallback until Inject has run.
 */
#include "game/drawing/DrawLinks.h"

#include "engine/ecs/Systems.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/InRunScreen.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/PlayerComponents.h"

namespace Zelvorin::Vostremar {

// Looked up once: a pause screen registered after this call is not seen until Inject runs again.
void PauseScreenLink::Inject(const Engine::Ecs::Injector&) { _pauseScreen = RegisteredInRunScreen(InRunScreenKind::Pause); }

bool PauseScreenLink::IsShown() const { return _pauseScreen && _pauseScreen->IsShown; }

void DrawingPlayerLink::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Engine::Ecs::Inc<EcsTransform, Player> {});
}

std::optional<glm::vec3> DrawingPlayerLink::Position() const
{
    if (!_players)
        return std::nullopt;
    auto& transforms = _world->GetPool<EcsTransform>();
    // Returns in the first pass, so with several players the filter's order decides.
    for (Engine::Ecs::Entity player : _players->Each())
        return transforms.Get(player).Position;
    return std::nullopt;
}

float GameTime(const ParticlesSystems* particles)
{
    return particles ? particles->GetTime().TimeSinceStart() : 0.0f;
}

bool IsLinearColorSpace(const ParticlesSystems* particles)
{
    const Engine::Graphics* graphics = particles ? particles->GetRuntime().GetService<Engine::Graphics>() : nullptr;
    return !graphics || graphics->GetRenderer().ActiveColorSpace() == Engine::ColorSpace::Linear;
}

} // namespace Zelvorin::Vostremar
