// AudioDevice is the validating front of the audio module: it owns the handle pools and the
// per-source settings, and hands the back end (OpenAL or silent) only live ids and sane values.
// Clips are kept as 16-bit PCM, which every OpenAL implementation accepts without extensions and
// which halves the memory of float samples.

#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/SlotPool.h"
#include "engine/log/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace Engine {

// Length is worked out once at creation and kept here, so reading it never involves the back end.
struct AudioDevice::ClipEntry {
    std::uint32_t Buffer = 0;
    float LengthSeconds = 0.0f;
};

// The settings last accepted for a source, after clamping. Volume is kept apart from the bus and
// master volumes, so the gain can be recomputed from it whenever any of the three changes.
struct AudioDevice::SourceEntry {
    std::uint32_t Voice = 0;
    AudioClipId Clip;
    float Volume = 1.0f;
    AudioBus Bus = AudioBus::Effects;
    float Pitch = 1.0f;
    glm::vec3 Position{0.0f};
    bool Spatial = false;
};

// Both kinds of entry are reached by handle through a slot pool; a handle whose entry has been
// removed finds nullptr, which is what the null checks below rely on.
struct AudioDevice::Pools {
    SlotPool<ClipEntry, AudioClipId> Clips;
    SlotPool<SourceEntry, AudioSourceId> Sources;
};

namespace {

constexpr int MinimumSampleRateHz = 8000;
constexpr int MaximumSampleRateHz = 192000;

bool IsFinite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// Leaves _backend non-null in every case, so the other methods call it unchecked. A silent device
// asked for in desc skips OpenAL and logs nothing; a failed OpenAL start is logged once and falls
// back to the same silent back end.
AudioDevice::AudioDevice(const AudioDeviceDesc& desc) : _pools(std::make_unique<Pools>())
{
    // The array has no initializer in the class, so it must be filled before the first ApplyGain
    // reads it.
    _busVolumes.fill(1.0f);
    if (!desc.Silent) {
        std::string failure;
        _backend = MakeOpenAlBackend(desc, failure);
        if (!_backend)
            Engine::Log::Warn("Audio: {0}; running without sound", failure);
    }
    if (!_backend)
        _backend = MakeSilentBackend();
}

AudioDevice::~AudioDevice()
{
    // Voices go first, because a buffer may only be destroyed once no voice has it attached.
    _pools->Sources.ForEach([this](auto, SourceEntry& source) { _backend->DestroyVoice(source.Voice); });
    _pools->Clips.ForEach([this](auto, ClipEntry& clip) { _backend->DestroyBuffer(clip.Buffer); });
}

AudioBackendKind AudioDevice::Backend() const
{
    return _backend->Kind();
}

void AudioDevice::Update(float unscaledDeltaSeconds)
{
    // Zero, negative and non-finite steps are dropped whole, so the back end only ever sees time
    // move forward.
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f)
        _backend->Update(unscaledDeltaSeconds);
}

AudioClipId AudioDevice::CreateClip(std::span<const float> samples, int sampleRateHz)
{
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // The finite test comes before the clamp because NaN would pass through std::clamp
        // unchanged; a non-finite sample becomes silence instead.
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps both ends within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 0.5 gives 16383.5, which lround takes to 16384.
        return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    });
    // The explicit span type picks the 16-bit overload, which does the checks for empty clips and
    // sample rates for both.
    return CreateClip(std::span<const std::int16_t>(pcm), sampleRateHz);
}

AudioClipId AudioDevice::CreateClip(std::span<const std::int16_t> samples, int sampleRateHz)
{
    if (samples.empty() || sampleRateHz < MinimumSampleRateHz || sampleRateHz > MaximumSampleRateHz)
        return {};
    const std::uint32_t buffer = _backend->CreateBuffer(samples, sampleRateHz);
    if (buffer == 0) {
        Engine::Log::Warn("Audio: cannot hold a clip of {0} samples", samples.size());
        return {};
    }
    // Divided as double because float cannot hold every sample count above 16,777,216 exactly. For
    // example, 22,050 samples at 44,100 Hz last 0.5 seconds.
    const float length = static_cast<float>(static_cast<double>(samples.size()) / sampleRateHz);
    return _pools->Clips.Add(ClipEntry{buffer, length});
}

void AudioDevice::DestroyClip(AudioClipId clip)
{
    const ClipEntry* found = _pools->Clips.Find(clip);
    if (found == nullptr)
        return;
    // Detach the clip from every source before its buffer is destroyed, since the back end
    // requires an unattached buffer. Clearing source.Clip as well makes Clip() report the null
    // handle rather than a stale one.
    _pools->Sources.ForEach([&](auto, SourceEntry& source) {
        if (source.Clip == clip) {
            _backend->SetBuffer(source.Voice, 0, 0.0f);
            source.Clip = {};
        }
    });
    _backend->DestroyBuffer(found->Buffer);
    _pools->Clips.Remove(clip);
}

bool AudioDevice::IsAlive(AudioClipId clip) const
{
    return _pools->Clips.Find(clip) != nullptr;
}

float AudioDevice::ClipLengthSeconds(AudioClipId clip) const
{
    const ClipEntry* found = _pools->Clips.Find(clip);
    return found != nullptr ? found->LengthSeconds : 0.0f;
}

AudioSourceId AudioDevice::CreateSource()
{
    const std::uint32_t voice = _backend->CreateVoice();
    if (voice == 0) {
        Engine::Log::Warn("Audio: out of sound sources");
        return {};
    }
    SourceEntry entry;
    entry.Voice = voice;
    // Mixer volumes may already be below 1, so a new voice needs its gain set now: with the master
    // at 0.5 it starts at 1 x 1 x 0.5 = 0.5.
    ApplyGain(entry);
    return _pools->Sources.Add(entry);
}

void AudioDevice::DestroySource(AudioSourceId source)
{
    if (const SourceEntry* found = Find(source)) {
        // The voice id lives in the entry, so it is used before Remove takes the entry away.
        _backend->DestroyVoice(found->Voice);
        _pools->Sources.Remove(source);
    }
}

bool AudioDevice::IsAlive(AudioSourceId source) const
{
    return Find(source) != nullptr;
}

void AudioDevice::SetClip(AudioSourceId source, AudioClipId clip)
{
    SourceEntry* found = Find(source);
    if (found == nullptr)
        return;
    const ClipEntry* target = _pools->Clips.Find(clip);
    // A stale clip handle counts as the null clip: the source is still stopped and emptied, not
    // left with its former clip.
    found->Clip = target != nullptr ? clip : AudioClipId{};
    _backend->SetBuffer(found->Voice, target != nullptr ? target->Buffer : 0,
                        target != nullptr ? target->LengthSeconds : 0.0f);
}

AudioClipId AudioDevice::Clip(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    return found != nullptr ? found->Clip : AudioClipId{};
}

void AudioDevice::SetVolume(AudioSourceId source, float volume)
{
    SourceEntry* found = Find(source);
    if (found == nullptr || !std::isfinite(volume))
        return;
    found->Volume = std::clamp(volume, 0.0f, 1.0f);
    // The back end knows nothing of buses, so each change of volume or bus is turned into a new
    // overall gain.
    ApplyGain(*found);
}

float AudioDevice::Volume(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    return found != nullptr ? found->Volume : 0.0f;
}

void AudioDevice::SetBus(AudioSourceId source, AudioBus bus)
{
    SourceEntry* found = Find(source);
    // The bus indexes _busVolumes in ApplyGain, so a value past the last bus is refused before it
    // is stored.
    if (found == nullptr || static_cast<int>(bus) >= AudioBusCount)
        return;
    found->Bus = bus;
    ApplyGain(*found);
}

AudioBus AudioDevice::Bus(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    return found != nullptr ? found->Bus : AudioBus::Effects;
}

float AudioDevice::OutputGain(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    // Asks the back end rather than multiplying the stored volumes, so the answer shows what
    // actually reached the voice.
    return found != nullptr ? _backend->Gain(found->Voice) : 0.0f;
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume)
{
    const int index = static_cast<int>(bus);
    if (index >= AudioBusCount || !std::isfinite(volume))
        return;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 when the bus is already at 1 does not walk the
    // sources again.
    if (clamped == _busVolumes[static_cast<std::size_t>(index)])
        return;
    _busVolumes[static_cast<std::size_t>(index)] = clamped;
    ApplyAllGains();
}

float AudioDevice::BusVolume(AudioBus bus) const
{
    const int index = static_cast<int>(bus);
    return index < AudioBusCount ? _busVolumes[static_cast<std::size_t>(index)] : 0.0f;
}

void AudioDevice::SetMasterVolume(float volume)
{
    if (!std::isfinite(volume))
        return;
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    if (clamped == _masterVolume)
        return;
    // Store the new value before ApplyAllGains, which reads it from the member.
    _masterVolume = clamped;
    ApplyAllGains();
}

void AudioDevice::ApplyGain(const SourceEntry& source)
{
    const float bus = _busVolumes[static_cast<std::size_t>(source.Bus)];
    // The three factors are each within 0..1, so the product is too: volume 0.5 on a bus at 0.8
    // with the master at 0.5 plays at 0.2.
    _backend->SetGain(source.Voice, source.Volume * bus * _masterVolume);
}

void AudioDevice::ApplyAllGains()
{
    _pools->Sources.ForEach([this](auto, SourceEntry& source) { ApplyGain(source); });
}

void AudioDevice::SetPitch(AudioSourceId source, float pitch)
{
    SourceEntry* found = Find(source);
    if (found == nullptr || !std::isfinite(pitch))
        return;
    found->Pitch = std::clamp(pitch, MinimumPitch, MaximumPitch);
    _backend->SetPitch(found->Voice, found->Pitch);
}

float AudioDevice::Pitch(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    // The 0 for a dead handle cannot be mistaken for a live source's pitch, which is never below
    // MinimumPitch.
    return found != nullptr ? found->Pitch : 0.0f;
}

void AudioDevice::SetPosition(AudioSourceId source, glm::vec3 worldPosition)
{
    SourceEntry* found = Find(source);
    if (found == nullptr || !IsFinite(worldPosition))
        return;
    // Position is remembered for non-spatial sources too, so a later SetSpatial(true) places the
    // source where it was last put.
    found->Position = worldPosition;
    _backend->SetPlacement(found->Voice, found->Position, found->Spatial);
}

void AudioDevice::SetSpatial(AudioSourceId source, bool spatial)
{
    if (SourceEntry* found = Find(source)) {
        found->Spatial = spatial;
        _backend->SetPlacement(found->Voice, found->Position, found->Spatial);
    }
}

void AudioDevice::Play(AudioSourceId source)
{
    if (const SourceEntry* found = Find(source))
        _backend->Play(found->Voice);
}

void AudioDevice::Pause(AudioSourceId source)
{
    if (const SourceEntry* found = Find(source))
        _backend->Pause(found->Voice);
}

void AudioDevice::Resume(AudioSourceId source)
{
    if (const SourceEntry* found = Find(source))
        _backend->Resume(found->Voice);
}

void AudioDevice::Stop(AudioSourceId source)
{
    if (const SourceEntry* found = Find(source))
        _backend->Stop(found->Voice);
}

bool AudioDevice::IsPlaying(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    // Play state is not mirrored in SourceEntry; a clip can reach its end without any call here,
    // so the back end is asked each time.
    return found != nullptr && _backend->State(found->Voice) == VoiceState::Playing;
}

bool AudioDevice::IsPaused(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    return found != nullptr && _backend->State(found->Voice) == VoiceState::Paused;
}

float AudioDevice::PlaybackSeconds(AudioSourceId source) const
{
    const SourceEntry* found = Find(source);
    return found != nullptr ? _backend->OffsetSeconds(found->Voice) : 0.0f;
}

void AudioDevice::SetListener(const ListenerPose& pose)
{
    // Forward and Up must span a plane for the listener to have a left and a right. Parallel or
    // zero vectors give a cross product of length 0, and then the whole pose is ignored, position
    // included, leaving the previous one in force.
    const bool usable = IsFinite(pose.Position) && IsFinite(pose.Forward) && IsFinite(pose.Up)
                        && glm::length(glm::cross(pose.Forward, pose.Up)) > 1e-6f;
    if (usable)
        _backend->SetListener(pose);
}

AudioDevice::SourceEntry* AudioDevice::Find(AudioSourceId source)
{
    SourceEntry* found = _pools->Sources.Find(source);
    // Holds because CreateSource returns before adding an entry when the back end gives voice 0.
    assert((found == nullptr || found->Voice != 0) && "a live audio source always has a voice");
    return found;
}

const AudioDevice::SourceEntry* AudioDevice::Find(AudioSourceId source) const
{
    return _pools->Sources.Find(source);
}

} // namespace Engine
