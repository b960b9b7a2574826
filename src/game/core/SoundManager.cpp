// The pool's objects are children of the manager's object, so they go with it; each effect
// moves its source's object to where the effect happens.
#include "game/core/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/GameData.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

void SoundManager::OnAuthoring()
{
    if (!GameData)
        GameData = GetScene().FindFirst<Vostremar::GameData>();
}

void SoundManager::Awake() { EcsInjector::AddInjection(this); }

void SoundManager::OnDestroy() { EcsInjector::RemoveInjection(this); }

void SoundManager::Start()
{
    if (!GameData)
        GameData = GetScene().FindFirst<Vostremar::GameData>();
    Engine::Scene& scene = GetScene();
    for (int i = 0; i < PoolSize; ++i) {
        Engine::SceneObject& holder = scene.CreateObject(fmt::format("Sound Pool AudioSource #{0}", i), &Object());
        auto& source = holder.AddComponent<Engine::AudioSource>();
        source.SetSpatial(SpatialSounds);
        scene.Birth(holder);
        _pool.push_back(&source);
    }
}

void SoundManager::Play(const Engine::SoundClip* clip, const glm::vec3& position, float pitch)
{
    // A scene without a profile plays its sounds.
    if ((GameData && !GameData->SoundsEnabled) || !clip || _pool.empty())
        return;
    Engine::AudioSource& source = *_pool[static_cast<std::size_t>(_currentPoolIndex)];
    _currentPoolIndex = (_currentPoolIndex + 1) % static_cast<int>(_pool.size());
    source.GetTransform().SetPosition(position);
    source.SetClip(clip);
    source.SetPitch(pitch);
    source.Play();
}

} // namespace Zelvorin::Vostremar
