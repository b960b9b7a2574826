#pragma once

#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

// The reusable record buffer of one drawing system. Allocated once, at the list's init, with
// as many records as the kind's renderer can show; each run refills it from the start and
// hands the filled part over. A kind with more entities than records draws the first ones in
// filter order: the buffer is never written past its end and never grows.
class ParticleBatch {
public:
    // Allocates the buffer for `renderer` (an empty buffer for a missing renderer).
    void Allocate(const Engine::ParticleRenderer* renderer);
    // Allocates a buffer of exactly `capacity` records (all fields zero).
    void Allocate(std::size_t capacity);

    [[nodiscard]] std::size_t Capacity() const { return _records.size(); }
    [[nodiscard]] std::size_t Count() const { return _count; }
    [[nodiscard]] bool IsFull() const { return _count >= _records.size(); }

    // Starts a frame: no record is filled.
    void Begin() { _count = 0; }
    // The next record to fill. Fields left unwritten keep their values of the last frame.
    // Only call while the buffer is not full.
    [[nodiscard]] Engine::Particle& Next();
    // Records 0 to Count() - 1.
    [[nodiscard]] std::span<const Engine::Particle> Filled() const { return {_records.data(), _count}; }
    // Hands the filled records to the renderer as its whole set for this frame (nothing for a
    // missing renderer).
    void HandTo(Engine::ParticleRenderer* renderer) const;

private:
    std::vector<Engine::Particle> _records;
    std::size_t _count = 0;
};

} // namespace Zelvorin::Vostremar
