#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace Engine {

// A clip of mono PCM owned by an AudioDevice. Generation 0 is the null handle; a destroyed
// clip's handle stays stale for good (its slot comes back with a new generation).
struct AudioClipId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] constexpr bool IsNull() const { return Generation == 0; }
    friend constexpr bool operator==(AudioClipId, AudioClipId) = default;
};

// A playing voice owned by an AudioDevice; same null and stale rules as AudioClipId.
struct AudioSourceId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] constexpr bool IsNull() const { return Generation == 0; }
    friend constexpr bool operator==(AudioSourceId, AudioSourceId) = default;
};

enum class AudioBackendKind { OpenAl, Silent };

// How an AudioDevice starts.
struct AudioDeviceDesc {
    // Headless runs ask for the silent back end directly, without touching any sound card.
    bool Silent = false;
    // OpenAL device to open; empty opens the system default.
    std::string DeviceName;
    // Spatial sources are at full volume up to this distance and fall off as 1/distance beyond it.
    float ReferenceDistance = 12.0f;
    // Beyond this distance a spatial source gets no quieter.
    float MaxDistance = 80.0f;
};

// Where the ears are. Forward and Up need not be normalised but must not be parallel.
struct ListenerPose {
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
};

} // namespace Engine
