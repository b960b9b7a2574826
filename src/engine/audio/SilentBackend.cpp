// The back end used when there is no sound card (headless runs, servers, a missing device).
// It keeps exactly the state an OpenAL source would have, so the game's music playlists and
// sound pool make the same decisions with or without sound: a voice plays for its clip's length
// divided by its pitch, measured in the real seconds the frame loop passes to Update.

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace Engine {
namespace {

class SilentBackend final : public AudioBackend {
public:
    AudioBackendKind Kind() const override { return AudioBackendKind::Silent; }

    std::uint32_t CreateBuffer(std::span<const std::int16_t>, int) override { return ++_buffersMade; }
    void DestroyBuffer(std::uint32_t) override {}

    std::uint32_t CreateVoice() override
    {
        for (std::size_t i = 0; i < _voices.size(); ++i) {
            if (!_voices[i].InUse) {
                _voices[i] = Voice{};
                _voices[i].InUse = true;
                return static_cast<std::uint32_t>(i + 1);
            }
        }
        _voices.push_back(Voice{});
        _voices.back().InUse = true;
        return static_cast<std::uint32_t>(_voices.size());
    }
    void DestroyVoice(std::uint32_t voice) override { At(voice).InUse = false; }

    void SetBuffer(std::uint32_t voice, std::uint32_t buffer, float lengthSeconds) override
    {
        Voice& v = At(voice);
        v.State = VoiceState::Stopped;
        v.Offset = 0.0f;
        v.Length = buffer == 0 ? 0.0f : lengthSeconds;
    }
    void SetGain(std::uint32_t voice, float gain) override { At(voice).Gain = gain; }
    float Gain(std::uint32_t voice) const override { return _voices[voice - 1].Gain; }
    void SetPitch(std::uint32_t voice, float pitch) override { At(voice).Pitch = pitch; }
    void SetPlacement(std::uint32_t, glm::vec3, bool) override {}

    void Play(std::uint32_t voice) override
    {
        Voice& v = At(voice);
        v.Offset = 0.0f;
        v.State = v.Length > 0.0f ? VoiceState::Playing : VoiceState::Stopped;
    }
    void Pause(std::uint32_t voice) override
    {
        Voice& v = At(voice);
        if (v.State == VoiceState::Playing)
            v.State = VoiceState::Paused;
    }
    void Resume(std::uint32_t voice) override
    {
        Voice& v = At(voice);
        if (v.State == VoiceState::Paused)
            v.State = VoiceState::Playing;
        else if (v.State == VoiceState::Stopped)
            Play(voice);
    }
    void Stop(std::uint32_t voice) override
    {
        At(voice).State = VoiceState::Stopped;
        At(voice).Offset = 0.0f;
    }
    VoiceState State(std::uint32_t voice) const override { return _voices[voice - 1].State; }
    float OffsetSeconds(std::uint32_t voice) const override { return _voices[voice - 1].Offset; }

    void SetListener(const ListenerPose&) override {}

    void Update(float unscaledDeltaSeconds) override
    {
        for (Voice& v : _voices) {
            if (!v.InUse || v.State != VoiceState::Playing)
                continue;
            v.Offset += unscaledDeltaSeconds * v.Pitch;
            if (v.Offset >= v.Length) {
                v.State = VoiceState::Stopped;
                v.Offset = 0.0f;
            }
        }
    }

private:
    struct Voice {
        bool InUse = false;
        VoiceState State = VoiceState::Stopped;
        float Length = 0.0f;
        float Offset = 0.0f;
        float Pitch = 1.0f;
        float Gain = 1.0f;
    };

    Voice& At(std::uint32_t voice) { return _voices[voice - 1]; }

    std::vector<Voice> _voices;
    std::uint32_t _buffersMade = 0;
};

} // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend()
{
    return std::make_unique<SilentBackend>();
}

} // namespace Engine
