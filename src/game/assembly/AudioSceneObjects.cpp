// Every scene brings a music object; only the first one lives on (later copies remove
// themselves), so the music carries on across loads. Each scene has its own effect pool.
#include "game/assembly/SceneParts.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/audio/MusicManager.h"
#include "game/core/SoundManager.h"

#include <initializer_list>
#include <vector>

namespace Zelvorin::Vostremar {

namespace {

std::vector<const Engine::SoundClip*> Tracks(Engine::SoundLibrary* library, std::initializer_list<const char*> names)
{
    std::vector<const Engine::SoundClip*> tracks;
    if (!library)
        return tracks;
    for (const char* name : names)
        if (const Engine::SoundClip* clip = library->Find(name))
            tracks.push_back(clip);
    return tracks;
}

} // namespace

void AddAudioObjects(SceneBuild& build)
{
    auto* library = build.Runtime.GetService<Engine::SoundLibrary>();
    if (!MusicManager::Instance) {
        const Engine::Template music =
            MusicManager::MakeTemplate(Tracks(library, {"MenuCalm", "MenuDrift"}), Tracks(library, {"GameDrive", "GameHorde"}));
        Authoring::SetUp(music.Build(build.Scene, nullptr));
    }
    Engine::SceneObject& sounds = build.Scene.CreateObject("Sounds");
    sounds.AddComponent<SoundManager>();
    Authoring::SetUp(sounds);
}

} // namespace Zelvorin::Vostremar
