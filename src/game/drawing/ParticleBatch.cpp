#include "game/drawing/ParticleBatch.h"

#include "engine/scene/MeshRenderer.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

Engine::Particle ZeroParticle()
{
    Engine::Particle zero;
    zero.Color = glm::u8vec4(0);
    zero.Size = glm::vec3(0.0f);
    return zero;
}

} // namespace

// The renderer's buffer starts with every field zero, as a fresh buffer of our own would.
void ParticleBatch::Allocate(Engine::ParticleRenderer* renderer)
{
    const std::span<Engine::Particle> storage = renderer ? renderer->ParticleStorage() : std::span<Engine::Particle> {};
    if (renderer && storage.empty()) {
        Allocate(static_cast<std::size_t>(renderer->MaxParticles()));
        return;
    }
    std::fill(storage.begin(), storage.end(), ZeroParticle());
    _own = {};
    _ownBuffer = false;
    _capacity = std::min<std::size_t>(storage.size(), renderer ? renderer->MaxParticles() : 0u);
    _records = {};
    _room = 0;
    _count = 0;
}

void ParticleBatch::Allocate(std::size_t capacity)
{
    _own.assign(capacity, ZeroParticle());
    _ownBuffer = true;
    _capacity = capacity;
    _records = _own;
    _room = capacity;
    _count = 0;
}

// The renderer's buffer is looked up every frame: the renderer of a slot can change between
// frames. Without one, nothing is filled, since nothing would be shown.
void ParticleBatch::Begin(Engine::ParticleRenderer* renderer)
{
    _renderer = renderer;
    _count = 0;
    if (_ownBuffer)
        return;
    _records = renderer && _capacity > 0 ? renderer->ParticleStorage() : std::span<Engine::Particle> {};
    _room = std::min(_capacity, _records.size());
}

void ParticleBatch::HandOver()
{
    if (!_renderer)
        return;
    if (_ownBuffer)
        _renderer->SetParticles(Filled());
    else
        _renderer->ShowFirst(_count);
}

} // namespace Zelvorin::Vostremar
