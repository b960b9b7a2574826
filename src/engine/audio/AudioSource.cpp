/*
 * Gives a scene object a voice in the runtime's AudioDevice. Settings live in the component's own
 * fields, and Awake copies them onto the voice it creates, so setters called earlier still take
 * effect. After that, each setter updates both the field and the voice. The device is looked up on
 * every call, and calls do nothing without one. OnDestroy gives the voice back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"

namespace Engine {

AudioSource::~AudioSource() = default;

AudioDevice* AudioSource::Device() const { return GetRuntime().GetService<AudioDevice>(); }

void AudioSource::Awake()
{
    if (AudioDevice* device = Device()) {
        _source = device->CreateSource();
        device->SetVolume(_source, _volume);
        device->SetPitch(_source, _pitch);
        device->SetSpatial(_source, _spatial);
        device->SetBus(_source, _bus);
        if (_clip)
            device->SetClip(_source, _clip->Id());
    }
}

void AudioSource::OnDestroy()
{
    // Clearing the handle afterwards makes later setters and Play skip the device through their
    // IsNull test.
    if (AudioDevice* device = Device())
        device->DestroySource(_source);
    _source = {};
}

void AudioSource::LateUpdate()
{
    // Runs late in the frame, so a moving spatial source follows its object; centred sources have
    // no position to update.
    if (_spatial)
        if (AudioDevice* device = Device())
            device->SetPosition(_source, GetTransform().Position());
}

void AudioSource::SetClip(const SoundClip* clip)
{
    _clip = clip;
    if (AudioDevice* device = Device(); device && !_source.IsNull())
        device->SetClip(_source, clip ? clip->Id() : AudioClipId {});
}

void AudioSource::SetVolume(float volume)
{
    _volume = volume;
    if (AudioDevice* device = Device(); device && !_source.IsNull())
        device->SetVolume(_source, volume);
}

void AudioSource::SetPitch(float pitch)
{
    _pitch = pitch;
    if (AudioDevice* device = Device(); device && !_source.IsNull())
        device->SetPitch(_source, pitch);
}

void AudioSource::SetSpatial(bool spatial)
{
    _spatial = spatial;
    if (AudioDevice* device = Device(); device && !_source.IsNull()) {
        device->SetSpatial(_source, spatial);
        // Sends the position at once, so the voice need not wait for the next LateUpdate.
        if (spatial)
            device->SetPosition(_source, GetTransform().Position());
    }
}

void AudioSource::SetBus(AudioBus bus)
{
    _bus = bus;
    if (AudioDevice* device = Device(); device && !_source.IsNull())
        device->SetBus(_source, bus);
}

void AudioSource::Play()
{
    if (AudioDevice* device = Device(); device && !_source.IsNull()) {
        // The object may have moved since the last LateUpdate, and the first samples would
        // otherwise come from its old place.
        if (_spatial)
            device->SetPosition(_source, GetTransform().Position());
        device->Play(_source);
    }
}

void AudioSource::Pause()
{
    if (AudioDevice* device = Device())
        device->Pause(_source);
}

void AudioSource::UnPause()
{
    // The IsPaused test matters because Resume in both back ends also starts a stopped voice.
    if (AudioDevice* device = Device(); device && device->IsPaused(_source))
        device->Resume(_source);
}

void AudioSource::Stop()
{
    if (AudioDevice* device = Device())
        device->Stop(_source);
}

bool AudioSource::IsPlaying() const
{
    const AudioDevice* device = GetRuntime().GetService<AudioDevice>();
    return device && device->IsPlaying(_source);
}

} // namespace Engine
