#pragma once

#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameData.h"

namespace VostremarTest {

// A profile object on its own in the runtime's scene, reading and writing the given store;
// born at once, so it has loaded when this returns.
inline Zelvorin::Vostremar::GameData& CreateProfile(Engine::Runtime& runtime, Engine::PreferenceStore& store)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("GameData");
    auto& profile = object.AddComponent<Zelvorin::Vostremar::GameData>();
    profile.Store = &store;
    runtime.GetScene().Birth(object);
    return profile;
}

} // namespace VostremarTest
