#pragma once

#include <cstdint>

namespace Engine::Ecs {

// An entity as systems see it inside a walk: the index of its slot in the world.
using Entity = std::int32_t;
inline constexpr Entity NullEntity = -1;

class World;

// A stored reference to an entity: slot index, generation and the world's identity.
// It is alive only while the world exists and the slot still holds the same generation.
struct PackedEntity {
    Entity Index = NullEntity;
    std::uint32_t Generation = 0;
    std::uint32_t WorldId = 0;

    [[nodiscard]] bool IsNull() const { return Index == NullEntity; }
    friend bool operator==(const PackedEntity&, const PackedEntity&) = default;
};

} // namespace Engine::Ecs
