#pragma once

#include "engine/audio/AudioTypes.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

class AudioBackend;

// The game's sound: clips of mono PCM and sources that play them. Opens OpenAL when a device
// opens; otherwise logs one warning and runs a silent back end that keeps the same play states
// and clip lengths, so the game behaves the same without a sound card. Only one AudioDevice may
// hold OpenAL at a time (a second one runs silent).
//
// Every call takes handles; a null or stale handle (its clip or source destroyed) does nothing
// and reads back as not alive, stopped, 0 or the null clip. Values are validated: volumes are
// clamped to 0..1, pitches to MinimumPitch..MaximumPitch, non-finite numbers are ignored.
// Main thread only.
class AudioDevice {
public:
    static constexpr float MinimumPitch = 0.05f;
    static constexpr float MaximumPitch = 8.0f;

    explicit AudioDevice(const AudioDeviceDesc& desc = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    [[nodiscard]] AudioBackendKind Backend() const;

    // The frame loop calls this once per frame with the real (unscaled) frame time.
    void Update(float unscaledDeltaSeconds);

    // Copies mono samples in -1..1 (clamped) at sampleRateHz (8,000..192,000). Returns the null
    // handle for an empty clip, a bad rate or when the back end is out of memory.
    [[nodiscard]] AudioClipId CreateClip(std::span<const float> samples, int sampleRateHz);
    [[nodiscard]] AudioClipId CreateClip(std::span<const std::int16_t> samples, int sampleRateHz);
    // Sources playing the clip are stopped and left without a clip.
    void DestroyClip(AudioClipId clip);
    [[nodiscard]] bool IsAlive(AudioClipId clip) const;
    [[nodiscard]] float ClipLengthSeconds(AudioClipId clip) const;

    // A stopped source with no clip, volume 1, pitch 1, non-spatial, at the origin.
    [[nodiscard]] AudioSourceId CreateSource();
    void DestroySource(AudioSourceId source);
    [[nodiscard]] bool IsAlive(AudioSourceId source) const;

    // Stops the source and gives it clip (the null clip leaves it empty).
    void SetClip(AudioSourceId source, AudioClipId clip);
    [[nodiscard]] AudioClipId Clip(AudioSourceId source) const;
    // The source's own volume, 0..1; what it is heard at is this times its bus and the master.
    void SetVolume(AudioSourceId source, float volume);
    [[nodiscard]] float Volume(AudioSourceId source) const;
    // A new source plays on the effects bus.
    void SetBus(AudioSourceId source, AudioBus bus);
    [[nodiscard]] AudioBus Bus(AudioSourceId source) const;
    // The gain the back end plays the source at (its volume x bus volume x master volume), read
    // back from the back end itself; 0 for a null or stale handle.
    [[nodiscard]] float OutputGain(AudioSourceId source) const;

    // Mixer volumes, 0..1 (clamped; non-finite values ignored), 1 at start. A change reaches
    // every source at once.
    void SetBusVolume(AudioBus bus, float volume);
    [[nodiscard]] float BusVolume(AudioBus bus) const;
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const { return _masterVolume; }
    // 1 is the clip's own speed; 0.5 plays it an octave lower and twice as long.
    void SetPitch(AudioSourceId source, float pitch);
    [[nodiscard]] float Pitch(AudioSourceId source) const;
    // A spatial source is heard from its world position relative to the listener; a non-spatial
    // one (music, menu sounds) is heard centred at full volume.
    void SetPosition(AudioSourceId source, glm::vec3 worldPosition);
    void SetSpatial(AudioSourceId source, bool spatial);

    // Plays the clip from its start, restarting the source if it was playing or paused.
    void Play(AudioSourceId source);
    // Holds the playback position; does nothing unless the source is playing.
    void Pause(AudioSourceId source);
    // Continues a paused source from where it was; starts a stopped one from the beginning.
    void Resume(AudioSourceId source);
    // Stops and rewinds.
    void Stop(AudioSourceId source);
    // True from Play or Resume until the clip ends, Pause or Stop.
    [[nodiscard]] bool IsPlaying(AudioSourceId source) const;
    [[nodiscard]] bool IsPaused(AudioSourceId source) const;
    // Seconds into the clip (clip time: pitch 2 advances it twice as fast); 0 when stopped.
    [[nodiscard]] float PlaybackSeconds(AudioSourceId source) const;

    void SetListener(const ListenerPose& pose);

private:
    struct ClipEntry;
    struct SourceEntry;
    struct Pools;

    [[nodiscard]] SourceEntry* Find(AudioSourceId source);
    [[nodiscard]] const SourceEntry* Find(AudioSourceId source) const;
    // Hands the back end the source's volume through its bus and the master.
    void ApplyGain(const SourceEntry& source);
    void ApplyAllGains();

    std::unique_ptr<AudioBackend> _backend;
    std::unique_ptr<Pools> _pools;
    std::array<float, AudioBusCount> _busVolumes;
    float _masterVolume = 1.0f;
};

} // namespace Engine
