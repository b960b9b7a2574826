/*
 * Moves filled experience bars on to their next level; Inject must run before Run, which uses the
 * world and filter stored there.
 */
#include "game/items/UpdateExperienceSystem.h"

#include "game/core/ExperienceManager.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

void UpdateExperienceSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gameSession = injector.Get<GameSession>();
    _experiences = &_world->GetFilter(Inc<Experience> {});
}

void UpdateExperienceSystem::Run(Engine::Ecs::Systems&)
{
    auto& experiences = _world->GetPool<Experience>();
    for (Entity entity : _experiences->Each()) {
        Experience& experience = experiences.Get(entity);
        if (experience.Current < experience.Max)
            continue;
        // 130 of 100 leaves 30; a rest that still fills the new bar waits for the next Run.
        experience.Current -= experience.Max;
        experience.Level += 1;
        if (_gameSession)
            _gameSession->Level = experience.Level + 1;
        // Needs the level already raised, since the threshold belongs to the new level.
        experience.Max = static_cast<float>(ExperienceManager::GetRequiredExperience(experience.Level));
        _world->GetPool<LevelUp>().Replace(_world->NewEntity(), LevelUp {});
    }
}

} // namespace Zelvorin::Vostremar
