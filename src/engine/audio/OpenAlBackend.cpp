// The OpenAL Soft back end. One device and one context per AudioDevice; buffers are AL buffers
// and voices are AL sources, so clip, gain, pitch, play, pause and state map one to one.
// Non-spatial voices (music, menu clicks) are listener-relative at the origin, which OpenAL
// plays unattenuated and centred. Spatial voices use the inverse-distance-clamped model with the
// reference and maximum distances of AudioDeviceDesc, tuned for a camera some way above the
// ground rather than OpenAL's default of one unit.

#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace Engine {
namespace {

// OpenAL has one current context per process, so only one OpenAL back end may live at a time.
bool gOpenAlInUse = false;

// Owns the device and context it is given and expects that context to be current already. Voices
// and buffers are plain AL names, with 0 standing for a failed creation.
class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, const AudioDeviceDesc& desc)
        : _device(device), _context(context), _referenceDistance(desc.ReferenceDistance),
          _maxDistance(desc.MaxDistance)
    {
        // Set only once a back end exists, so a failed attempt in MakeOpenAlBackend leaves OpenAL
        // free for another try.
        gOpenAlInUse = true;
        // With AL's default rolloff of 1, gain is the reference distance divided by the clamped
        // distance. At the default settings that is full volume up to 12 units, half at 24, and
        // 0.15 from 80 onwards.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }

    ~OpenAlBackend() override
    {
        // The order matters: a context must not be current when it is destroyed, and a device can
        // be closed only after its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
        gOpenAlInUse = false;
    }

    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    AudioBackendKind Kind() const override { return AudioBackendKind::OpenAl; }

    std::uint32_t CreateBuffer(std::span<const std::int16_t> samples, int sampleRateHz) override
    {
        // AL keeps an error until it is read, so this clears any older one that would otherwise be
        // blamed on the calls below.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        // AL expects the size in bytes, not samples, and copies the data, so the caller may
        // release its samples afterwards.
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                     sampleRateHz);
        if (alGetError() != AL_NO_ERROR) {
            // The name exists even though the upload failed, so it is deleted here to avoid a
            // leak.
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        return buffer;
    }
    void DestroyBuffer(std::uint32_t buffer) override
    {
        const ALuint name = buffer;
        alDeleteBuffers(1, &name);
    }

    std::uint32_t CreateVoice() override
    {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        alSourcef(source, AL_REFERENCE_DISTANCE, _referenceDistance);
        alSourcef(source, AL_MAX_DISTANCE, _maxDistance);
        // New voices start centred on the listener until a caller places them.
        SetPlacement(source, glm::vec3(0.0f), false);
        return source;
    }
    void DestroyVoice(std::uint32_t voice) override
    {
        const ALuint name = voice;
        alSourceStop(name);
        alDeleteSources(1, &name);
    }

    void SetBuffer(std::uint32_t voice, std::uint32_t buffer, float) override
    {
        // AL refuses to change the buffer of a playing or paused source, so the voice is stopped
        // first. The length argument is unused because AL detects the end of the clip itself.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    }
    void SetGain(std::uint32_t voice, float gain) override { alSourcef(voice, AL_GAIN, gain); }
    float Gain(std::uint32_t voice) const override
    {
        ALfloat gain = 0.0f;
        alGetSourcef(voice, AL_GAIN, &gain);
        return gain;
    }
    void SetPitch(std::uint32_t voice, float pitch) override { alSourcef(voice, AL_PITCH, pitch); }
    void SetPlacement(std::uint32_t voice, glm::vec3 position, bool spatial) override
    {
        // A relative position is an offset from the listener, so going non-spatial must also reset
        // it to zero; an old world position would otherwise be heard as an offset.
        alSourcei(voice, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
        if (spatial)
            alSource3f(voice, AL_POSITION, position.x, position.y, position.z);
        else
            alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }

    void Play(std::uint32_t voice) override
    {
        // alSourcePlay alone would continue a paused source; rewinding first makes Play start from
        // the beginning.
        alSourceRewind(voice);
        alSourcePlay(voice);
    }
    void Pause(std::uint32_t voice) override
    {
        if (State(voice) == VoiceState::Playing)
            alSourcePause(voice);
    }
    void Resume(std::uint32_t voice) override
    {
        // Calling alSourcePlay on a playing source would restart it, hence the test. A stopped
        // voice starts from the beginning.
        if (State(voice) != VoiceState::Playing)
            alSourcePlay(voice);
    }
    // Rewinding also resets the offset to zero, and State reports the resulting initial state as
    // Stopped.
    void Stop(std::uint32_t voice) override { alSourceRewind(voice); }

    VoiceState State(std::uint32_t voice) const override
    {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return VoiceState::Playing;
        return state == AL_PAUSED ? VoiceState::Paused : VoiceState::Stopped;
    }
    float OffsetSeconds(std::uint32_t voice) const override
    {
        ALfloat seconds = 0.0f;
        alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    void SetListener(const ListenerPose& pose) override
    {
        // AL takes six floats in this order, forward first and then up.
        const ALfloat orientation[6] = {pose.Forward.x, pose.Forward.y, pose.Forward.z,
                                        pose.Up.x,      pose.Up.y,      pose.Up.z};
        alListener3f(AL_POSITION, pose.Position.x, pose.Position.y, pose.Position.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }

    // AL advances playback on its own, so the frame time is not needed.
    void Update(float) override {}

private:
    ALCdevice* _device;
    ALCcontext* _context;
    float _referenceDistance;
    float _maxDistance;
};

} // namespace

// Returns null and fills failure with the reason when OpenAL cannot start; on success the back end
// takes over the device and context.
std::unique_ptr<AudioBackend> MakeOpenAlBackend(const AudioDeviceDesc& desc, std::string& failure)
{
    if (gOpenAlInUse) {
        failure = "another audio device already holds OpenAL";
        return nullptr;
    }
    // Must come before alcOpenDevice, because the log level is read when the library first opens a
    // device.
    RouteAudioLibraryMessages();
    ALCdevice* device = alcOpenDevice(desc.DeviceName.empty() ? nullptr : desc.DeviceName.c_str());
    if (device == nullptr) {
        failure = desc.DeviceName.empty() ? "no default sound device" : "cannot open sound device '" + desc.DeviceName + "'";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Either step may fail, so the context is destroyed only if it was created, and before the
    // device is closed.
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        failure = "cannot create an OpenAL context";
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context, desc);
}

} // namespace Engine
