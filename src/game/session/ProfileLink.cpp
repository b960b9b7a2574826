// The profile type is written alongside this code. Until it is part of the build this file
// compiles without it and every query answers as for a scene without a profile; once
// game/core/GameData.h exists, the real fields are used and a mismatch of names fails to build.
#include "game/session/ProfileLink.h"

#include "engine/ecs/Systems.h"
#include "engine/scene/Scene.h"

#if __has_include("game/core/GameData.h")
#include "game/core/GameData.h"
#define VOSTREMAR_HAS_PROFILE 1
#else
#define VOSTREMAR_HAS_PROFILE 0
#endif

namespace Zelvorin::Vostremar::ProfileLink {

#if VOSTREMAR_HAS_PROFILE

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

bool IsAvailable() { return true; }

#else

GameData* Injected(const Engine::Ecs::Injector&) { return nullptr; }

GameData* Current() { return nullptr; }

GameData* FindIn(const Engine::Scene&) { return nullptr; }

bool MusicEnabled(const GameData*) { return true; }

bool SoundsEnabled(const GameData*) { return true; }

void CountSessionStart(GameData*) {}

bool IsAvailable() { return false; }

#endif

} // namespace Zelvorin::Vostremar::ProfileLink
