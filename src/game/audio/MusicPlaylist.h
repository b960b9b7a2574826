#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <vector>

namespace Engine {
class AudioSource;
class SoundClip;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Plays its tracks in list order on the audio source of its object, repeating the list.
// Paused or playing; while playing it moves to the next track when one ends. Every frame the
// source takes the playlist's volume and pitch, and volume 0 while the profile has music off
// (the track keeps running, so music switched back on carries on where it is).
class MusicPlaylist final : public AuthoredComponent {
public:
    Engine::AudioSource* AudioSource = nullptr; // authored: the source on the same object
    std::vector<const Engine::SoundClip*> Tracks; // authored, at least one
    float PlaylistVolume = 1.0f;                  // 0..1
    float PlaylistPitch = 1.0f;

    // Resumes a paused source or starts a stopped one.
    void Play();
    void Pause();
    // The next track (after the last, the first), played from its start.
    void Next();

    [[nodiscard]] int CurrentIndex() const { return _currentIndex; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }

    void OnAuthoring() override;

protected:
    void Awake() override;
    void Update() override;

private:
    [[nodiscard]] bool HasTracks() const { return !Tracks.empty(); }

    int _currentIndex = 0;
    bool _isPaused = false;
};

} // namespace Zelvorin::Vostremar
