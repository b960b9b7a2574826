#pragma once

#include "engine/audio/AudioTypes.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

enum class VoiceState { Stopped, Playing, Paused };

// What AudioDevice asks of a sound back end. Private to the audio module: AudioDevice validates
// every handle and value first, so a back end only ever sees live ids and sane numbers.
// Ids are the back end's own (0 means none). Voices follow OpenAL's source model: Play starts
// from the beginning, a voice that reaches the end of its clip stops and rewinds.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual AudioBackendKind Kind() const = 0;

    // Uploads mono 16-bit samples; returns 0 when the back end cannot hold them.
    [[nodiscard]] virtual std::uint32_t CreateBuffer(std::span<const std::int16_t> samples, int sampleRateHz) = 0;
    // The buffer must no longer be attached to any voice.
    virtual void DestroyBuffer(std::uint32_t buffer) = 0;

    // Returns 0 when no more voices can be made.
    [[nodiscard]] virtual std::uint32_t CreateVoice() = 0;
    virtual void DestroyVoice(std::uint32_t voice) = 0;

    // Stops the voice and attaches buffer (0 detaches); lengthSeconds is that buffer's length.
    virtual void SetBuffer(std::uint32_t voice, std::uint32_t buffer, float lengthSeconds) = 0;
    virtual void SetGain(std::uint32_t voice, float gain) = 0;
    // The gain the voice plays at now, as the back end holds it.
    [[nodiscard]] virtual float Gain(std::uint32_t voice) const = 0;
    virtual void SetPitch(std::uint32_t voice, float pitch) = 0;
    // A non-spatial voice sounds at the listener whatever its position.
    virtual void SetPlacement(std::uint32_t voice, glm::vec3 position, bool spatial) = 0;

    virtual void Play(std::uint32_t voice) = 0;
    virtual void Pause(std::uint32_t voice) = 0;
    // Continues a paused voice; starts a stopped one from the beginning.
    virtual void Resume(std::uint32_t voice) = 0;
    virtual void Stop(std::uint32_t voice) = 0;
    [[nodiscard]] virtual VoiceState State(std::uint32_t voice) const = 0;
    // Seconds into the clip (clip time, so pitch 2 advances it twice as fast); 0 when stopped.
    [[nodiscard]] virtual float OffsetSeconds(std::uint32_t voice) const = 0;

    virtual void SetListener(const ListenerPose& pose) = 0;
    // Called once per frame with real seconds; the silent back end advances its voices here.
    virtual void Update(float unscaledDeltaSeconds) = 0;
};

// Opens an OpenAL device and context; nullptr (with the reason in failure) when none opens.
// The sound libraries' own error lines go to the log (see RouteAudioLibraryMessages).
[[nodiscard]] std::unique_ptr<AudioBackend> MakeOpenAlBackend(const AudioDeviceDesc& desc, std::string& failure);
[[nodiscard]] std::unique_ptr<AudioBackend> MakeSilentBackend();

// Sends ALSA's own error lines to the log at debug level and keeps OpenAL Soft's out of stderr,
// for the whole process. Call before the first OpenAL device is opened; later calls do nothing.
void RouteAudioLibraryMessages();

} // namespace Engine
