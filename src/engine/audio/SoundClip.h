#pragma once

#include "engine/audio/AudioTypes.h"

#include <memory>
#include <string>

namespace Engine {

class AudioDevice;

// A sound asset the game refers to by handle: a clip uploaded to the audio device.
class SoundClip {
public:
    SoundClip(std::string name, AudioClipId id, float lengthSeconds)
        : _name(std::move(name)), _id(id), _lengthSeconds(lengthSeconds)
    {
    }
    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] AudioClipId Id() const { return _id; }
    [[nodiscard]] float LengthSeconds() const { return _lengthSeconds; }

private:
    std::string _name;
    AudioClipId _id;
    float _lengthSeconds;
};

// The game's synthesised sounds and music, made on first use and kept for the device's life.
class SoundLibrary {
public:
    explicit SoundLibrary(AudioDevice& device);
    ~SoundLibrary();
    SoundLibrary(const SoundLibrary&) = delete;
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    // A clip by its name: an effect ("ShotRifle", "ExplosionLarge", ...) or a music track
    // ("MenuCalm", "GameDrive", ...); nullptr for an unknown name.
    [[nodiscard]] const SoundClip* Find(const std::string& name);
    // True when the name is one the library can make (checks authored content).
    [[nodiscard]] static bool Knows(const std::string& name);
    [[nodiscard]] AudioDevice& Device() const { return *_device; }

private:
    struct Entries;
    AudioDevice* _device;
    std::unique_ptr<Entries> _entries;
};

} // namespace Engine
