#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Engine {
class SoundClip;
}

namespace Zelvorin::Vostremar {

class MusicPlaylist;

// The game's music, alive for the whole process: the menu playlist sounds in the menu and the
// shop, the game playlist in the game. A change of scene fades the old playlist out over at
// most a second of real time, then fades the new one in from the volume it last had. The
// pitch drops with the game's time scale (never below half). A later copy destroys its own
// object at creation. Registered for injection while it lives.
class MusicManager final : public Engine::Component {
public:
    // The live manager, or null.
    static inline MusicManager* Instance = nullptr;

    MusicPlaylist* InMenuPlaylist = nullptr; // authored
    MusicPlaylist* InGamePlaylist = nullptr; // authored

    // Chooses the target playlist from the active scene (0 and 2 menu, 1 game; others keep it).
    void SetupTargetPlaylist();

    [[nodiscard]] MusicPlaylist* CurrentPlaylist() const { return _currentPlaylist; }
    [[nodiscard]] MusicPlaylist* TargetPlaylist() const { return _targetPlaylist; }
    [[nodiscard]] bool IsDuplicate() const { return _duplicate; }

    // A music object named "Music" with the manager, the mixer volumes and its two playlists on
    // child objects ("InMenuPlaylist", "InGamePlaylist"), each with its own non-spatial audio
    // source on the music bus.
    [[nodiscard]] static Engine::Template MakeTemplate(std::vector<const Engine::SoundClip*> menuTracks,
                                                       std::vector<const Engine::SoundClip*> gameTracks);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FadeTowardsTarget(float realSeconds);
    [[nodiscard]] float TargetPitch() const;

    MusicPlaylist* _currentPlaylist = nullptr;
    MusicPlaylist* _targetPlaylist = nullptr;
    bool _duplicate = false;
};

} // namespace Zelvorin::Vostremar
