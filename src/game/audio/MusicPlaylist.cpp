// A playlist without tracks is an authoring fault; it logs once at creation and then stays
// silent and paused instead of reading a first track that is not there.
#include "game/audio/MusicPlaylist.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameData.h"

namespace Zelvorin::Vostremar {

void MusicPlaylist::OnAuthoring() { AudioSource = Object().GetComponent<Engine::AudioSource>(); }

void MusicPlaylist::Awake()
{
    _currentIndex = 0;
    if (!HasTracks())
        Engine::Log::Error("MusicPlaylist on \"{0}\" has no tracks", Object().Name());
    else if (AudioSource)
        AudioSource->SetClip(Tracks[0]);
    Pause();
}

void MusicPlaylist::Play()
{
    _isPaused = false;
    if (!AudioSource || !HasTracks())
        return;
    if (AudioSource->IsPlaying())
        return;
    AudioSource->UnPause();
    if (!AudioSource->IsPlaying())
        AudioSource->Play();
}

void MusicPlaylist::Pause()
{
    _isPaused = true;
    if (AudioSource)
        AudioSource->Pause();
}

void MusicPlaylist::Next()
{
    if (!HasTracks())
        return;
    _currentIndex += 1;
    if (_currentIndex >= static_cast<int>(Tracks.size()))
        _currentIndex = 0;
    if (AudioSource)
        AudioSource->SetClip(Tracks[static_cast<std::size_t>(_currentIndex)]);
    Play();
}

void MusicPlaylist::Update()
{
    if (!AudioSource)
        return;
    AudioSource->SetVolume(PlaylistVolume);
    AudioSource->SetPitch(PlaylistPitch);
    // Without a loaded profile the music plays.
    if (GameData::Instance && !GameData::Instance->MusicEnabled)
        AudioSource->SetVolume(0.0f);
    if (!AudioSource->IsPlaying() && !_isPaused)
        Next();
}

} // namespace Zelvorin::Vostremar
