#include "game/drawing/ParticleBatch.h"

#include "engine/scene/MeshRenderer.h"

#include <cassert>

namespace Zelvorin::Vostremar {

void ParticleBatch::Allocate(const Engine::ParticleRenderer* renderer)
{
    Allocate(renderer ? static_cast<std::size_t>(renderer->MaxParticles()) : 0u);
}

void ParticleBatch::Allocate(std::size_t capacity)
{
    Engine::Particle zero;
    zero.Color = glm::u8vec4(0);
    zero.Size = glm::vec3(0.0f);
    _records.assign(capacity, zero);
    _count = 0;
}

Engine::Particle& ParticleBatch::Next()
{
    assert(!IsFull() && "a drawing system filled more records than its buffer holds");
    return _records[_count++];
}

void ParticleBatch::HandTo(Engine::ParticleRenderer* renderer) const
{
    if (renderer)
        renderer->SetParticles(Filled());
}

} // namespace Zelvorin::Vostremar
