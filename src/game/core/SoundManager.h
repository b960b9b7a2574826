#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine {
class AudioSource;
class SoundClip;
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameData;

// Plays short effects (shots, explosions) on a fixed pool of audio sources used in rotation:
// when more effects overlap than the pool holds, the oldest is cut off and reused. Plays
// nothing while the profile has sounds off. The pool is made when the manager starts and
// lives with its scene. Registered for injection while it lives.
class SoundManager final : public AuthoredComponent {
public:
    Vostremar::GameData* GameData = nullptr; // authored: the profile of the scene (null reads as sounds on)
    int PoolSize = 32;
    // Whether the effects are heard from where they happen rather than centred.
    bool SpatialSounds = false;

    // Plays a clip at a world position with a pitch on the next source of the pool. Nothing
    // happens (and the pool does not advance) with sounds off, a null clip or an empty pool.
    void Play(const Engine::SoundClip* clip, const glm::vec3& position, float pitch);

    [[nodiscard]] const std::vector<Engine::AudioSource*>& Pool() const { return _pool; }
    [[nodiscard]] int CurrentPoolIndex() const { return _currentPoolIndex; }

    void OnAuthoring() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Engine::AudioSource*> _pool;
    int _currentPoolIndex = 0;
};

} // namespace Zelvorin::Vostremar
