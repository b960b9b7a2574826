#pragma once

#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace Engine {

// A clip of mono PCM owned by an AudioDevice. A destroyed clip's handle stays stale for good.
using AudioClipId = Handle<struct AudioClipTag>;
// A playing voice owned by an AudioDevice; same null and stale rules as AudioClipId.
using AudioSourceId = Handle<struct AudioSourceTag>;

enum class AudioBackendKind { OpenAl, Silent };

// The mixer channel a source plays on. Every source is heard at its own volume times its
// bus's volume times the master volume, so the player's volume settings reach every voice.
enum class AudioBus : std::uint8_t { Effects, Music, Count };

inline constexpr int AudioBusCount = static_cast<int>(AudioBus::Count);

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
