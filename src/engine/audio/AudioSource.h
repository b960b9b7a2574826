#pragma once

#include "engine/audio/AudioTypes.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioDevice;
class SoundClip;

// A voice on a scene object: clip, volume, pitch, play, pause and a playing test. It plays
// through the runtime's AudioDevice; without one it stays silent and reports not playing.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    void SetClip(const SoundClip* clip);
    [[nodiscard]] const SoundClip* Clip() const { return _clip; }
    void SetVolume(float volume);
    [[nodiscard]] float Volume() const { return _volume; }
    void SetPitch(float pitch);
    [[nodiscard]] float Pitch() const { return _pitch; }
    // A spatial source is heard from its object's position; otherwise centred (music, menus).
    void SetSpatial(bool spatial);
    // The mixer bus it plays on (effects unless set).
    void SetBus(AudioBus bus);
    [[nodiscard]] AudioBus Bus() const { return _bus; }
    // The device's handle of this voice (null without a device), for reading it back.
    [[nodiscard]] AudioSourceId Id() const { return _source; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    [[nodiscard]] bool IsPlaying() const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioDevice* Device() const;
    AudioSourceId _source;
    const SoundClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _spatial = false;
    AudioBus _bus = AudioBus::Effects;
};

} // namespace Engine
