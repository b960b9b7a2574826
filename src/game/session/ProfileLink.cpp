/*
 * Null-tolerant access to the player's profile: three ways to look one up, and helpers that take
 * the pointer those return. Nothing is stored here, so the caller decides which profile it means.
 */
#include "game/session/ProfileLink.h"

#include "engine/ecs/Systems.h"
#include "engine/scene/Scene.h"
#include "game/core/GameData.h"

namespace Zelvorin::Vostremar::ProfileLink {

GameData* Injected(const Engine::Ecs::Injector& injector) { return injector.Get<GameData>(); }

GameData* Current() { return GameData::Instance; }

GameData* FindIn(const Engine::Scene& scene) { return scene.FindFirst<GameData>(); }

bool MusicEnabled(const GameData* profile) { return !profile || profile->MusicEnabled; }

bool SoundsEnabled(const GameData* profile) { return !profile || profile->SoundsEnabled; }

void CountSessionStart(GameData* profile)
{
    if (profile)
        profile->SessionsCount += 1;
}

} // namespace Zelvorin::Vostremar::ProfileLink
