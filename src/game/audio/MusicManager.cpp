// Instance is cleared when the live manager is destroyed (at process end or in tests) so a
// later manager never compares itself with a dead one. A duplicate's object is destroyed at
// the end of its first frame; until then it stays inert so two managers never play at once.
#include "game/audio/MusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/audio/MixerVolumes.h"
#include "game/audio/MusicPlaylist.h"
#include "game/core/SceneIndex.h"
#include "game/core/GameSpeed.h"

#include <algorithm>
#include <utility>

namespace Zelvorin::Vostremar {

void MusicManager::Awake()
{
    // The first manager to wake takes Instance. A later one only marks itself, and the other
    // methods test that mark before doing anything.
    if (Instance && Instance != this) {
        _duplicate = true;
        GetScene().Destroy(Object());
        return;
    }
    Instance = this;
    // The object outlives scene loads, so Start runs for the first scene only and Update has to
    // look at the active scene again every frame.
    GetScene().KeepAcrossLoads(Object());
    EcsInjector::AddInjection(this);
}

void MusicManager::OnDestroy()
{
    // A duplicate never took Instance and was never registered for injection, so it has nothing to
    // undo.
    if (_duplicate)
        return;
    EcsInjector::RemoveInjection(this);
    if (Instance == this)
        Instance = nullptr;
}

void MusicManager::SetupTargetPlaylist()
{
    switch (GetRuntime().ActiveSceneIndex()) {
    case MenuScene:
    case ShopScene:
        _targetPlaylist = InMenuPlaylist;
        break;
    case GameScene:
        _targetPlaylist = InGamePlaylist;
        break;
    default:
        break;
    }
}

void MusicManager::Start()
{
    if (_duplicate)
        return;
    SetupTargetPlaylist();
    _currentPlaylist = _targetPlaylist;
    if (_currentPlaylist)
        _currentPlaylist->Play();
}

void MusicManager::Update()
{
    if (_duplicate)
        return;
    SetupTargetPlaylist();
    // The target is chosen first, so a scene change starts its fade in the same frame. Unscaled
    // time keeps the fade moving while the game's time scale is zero.
    FadeTowardsTarget(GetTime().UnscaledDeltaTime());
    // Set after the fade, so a playlist switched to in this frame gets the right pitch at once.
    if (_currentPlaylist)
        _currentPlaylist->PlaylistPitch = TargetPitch();
}

void MusicManager::FadeTowardsTarget(float realSeconds)
{
    if (!_currentPlaylist) {
        // Nothing sounded yet (no playlist for the first scene): start the target at once.
        _currentPlaylist = _targetPlaylist;
        if (_currentPlaylist)
            _currentPlaylist->Play();
        return;
    }
    // With frames of 0.25 s a volume of 1 falls to 0.75, 0.5, 0.25 and 0, and the switch comes in
    // the fourth frame. If the scene changes back before that, this branch is skipped and the same
    // playlist rises again from where it was.
    if (_currentPlaylist != _targetPlaylist) {
        float& volume = _currentPlaylist->PlaylistVolume;
        volume = std::clamp(volume - realSeconds, 0.0f, 1.0f);
        // Without a target the old playlist stays current at volume 0. After a switch it keeps
        // that near-zero volume, so it fades in when it returns, while a playlist never faded out
        // starts at its full default volume.
        if (volume <= FloatEpsilon::Smallest && _targetPlaylist) {
            _currentPlaylist->Pause();
            _currentPlaylist = _targetPlaylist;
            _currentPlaylist->Play();
        }
        return;
    }
    float& volume = _currentPlaylist->PlaylistVolume;
    volume = std::clamp(volume + realSeconds, 0.0f, 1.0f);
}

float MusicManager::TargetPitch() const
{
    const float normal = GameSpeed::Instance ? GameSpeed::Instance->NormalTimeScale : GameSpeed::DefaultNormalTimeScale;
    // A normal scale of 1 and a time scale of 0.3 give 0.3, raised to 0.5 below; a faster game
    // stays at 1. A normal scale of zero or less would make the division meaningless, so it counts
    // as normal speed.
    const float ratio = normal > 0.0f ? GetTime().TimeScale() / normal : 1.0f;
    return std::clamp(ratio, 0.5f, 1.0f);
}

Engine::Template MusicManager::MakeTemplate(std::vector<const Engine::SoundClip*> menuTracks,
                                            std::vector<const Engine::SoundClip*> gameTracks)
{
    // The template owns both track lists and copies them into each object it builds, so it can be
    // used repeatedly. The clips are held by pointer and must outlive it.
    return {"Music", [menu = std::move(menuTracks), game = std::move(gameTracks)](
                         Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                Engine::SceneObject& root = scene.CreateObject("Music", parent);
                auto& manager = root.AddComponent<MusicManager>();
                root.AddComponent<MixerVolumes>();
                const auto addPlaylist = [&](const char* name, const std::vector<const Engine::SoundClip*>& tracks) {
                    Engine::SceneObject& holder = scene.CreateObject(name, &root);
                    auto& source = holder.AddComponent<Engine::AudioSource>();
                    source.SetBus(Engine::AudioBus::Music);
                    auto& playlist = holder.AddComponent<MusicPlaylist>();
                    playlist.AudioSource = &source;
                    playlist.Tracks = tracks;
                    return &playlist;
                };
                manager.InMenuPlaylist = addPlaylist("InMenuPlaylist", menu);
                manager.InGamePlaylist = addPlaylist("InGamePlaylist", game);
                return root;
            }};
}

} // namespace Zelvorin::Vostremar
