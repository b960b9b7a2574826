#pragma once

#include "engine/render/RenderTypes.h"

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace Engine {
class ParticleRenderer;
}

namespace Zelvorin::Vostremar {

// The record buffer of one drawing system for one renderer. Sized once, at the list's init,
// with as many records as the kind's renderer can show; each run refills it from the start and
// hands the filled part over. The records are the renderer's own buffer, written in place, so
// handing over copies nothing (a renderer without a drawing service, as in a bare rig, gets a
// buffer of the batch's own instead). A kind with more entities than records draws the first
// ones in filter order: the buffer is never written past its end and never grows.
class ParticleBatch {
public:
    // Sizes the buffer for `renderer` (an empty buffer for a missing renderer).
    void Allocate(Engine::ParticleRenderer* renderer);
    // A buffer of the batch's own of exactly `capacity` records (all fields zero).
    void Allocate(std::size_t capacity);

    [[nodiscard]] std::size_t Capacity() const { return _capacity; }
    [[nodiscard]] std::size_t Count() const { return _count; }
    [[nodiscard]] bool IsFull() const { return _count >= _room; }
    // The records this frame can still fill.
    [[nodiscard]] std::size_t Room() const { return _room - _count; }

    // Starts a frame for `renderer`: no record is filled. Fields left unwritten keep their
    // values of the last frame.
    void Begin(Engine::ParticleRenderer* renderer);
    // The next record to fill. Only call while the buffer is not full.
    [[nodiscard]] Engine::Particle& Next()
    {
        assert(!IsFull() && "a drawing system filled more records than its buffer holds");
        return _records[_count++];
    }
    // Records 0 to Count() - 1.
    [[nodiscard]] std::span<const Engine::Particle> Filled() const { return {_records.data(), _count}; }
    // Hands the filled records to the renderer given to Begin as its whole set for this frame
    // (nothing for a missing renderer).
    void HandOver();

private:
    std::vector<Engine::Particle> _own;
    std::span<Engine::Particle> _records;
    Engine::ParticleRenderer* _renderer = nullptr;
    std::size_t _capacity = 0;
    std::size_t _room = 0; // the records this frame may fill: the capacity, or 0 without a renderer buffer
    std::size_t _count = 0;
    bool _ownBuffer = false;
};

} // namespace Zelvorin::Vostremar
