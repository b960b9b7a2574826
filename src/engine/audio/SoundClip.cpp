/*
 * Makes synthesised clips on demand and caches them by name. A request tries the cache first, then
 * the effect names, then the music names, and only a miss with a known name renders and uploads a
 * clip. Destruction hands the cached clips back to the same device, so the device must outlive the
 * library.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSynth.h"

#include <array>
#include <map>
#include <optional>

namespace Engine {

namespace {

// Entry i must name the enumerator with value i, because Lookup casts the index straight to the
// enum: "ShotHeavy" at index 2 becomes SoundEffect::ShotHeavy.
constexpr std::array<const char*, static_cast<int>(SoundEffect::Count)> EffectNames = {
    "ShotLight", "ShotRifle", "ShotHeavy", "ShotShotgun", "ShotFlame", "ShotRocket", "ShotRail", "ExplosionSmall",
    "ExplosionLarge", "PickupGem", "PickupCoin", "PickupHealth", "PickupPowerUp", "LevelUp", "MenuClick"};
constexpr std::array<const char*, static_cast<int>(MusicTrack::Count)> TrackNames = {"MenuCalm", "MenuDrift",
                                                                                      "GameDrive", "GameHorde"};

template <class Kind, std::size_t N>
std::optional<Kind> Lookup(const std::array<const char*, N>& names, const std::string& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i])
            return static_cast<Kind>(i);
    return std::nullopt;
}

} // namespace

struct SoundLibrary::Entries {
    std::map<std::string, std::unique_ptr<SoundClip>> Clips;
};

SoundLibrary::SoundLibrary(AudioDevice& device) : _device(&device), _entries(std::make_unique<Entries>()) {}

SoundLibrary::~SoundLibrary()
{
    for (auto& [name, clip] : _entries->Clips)
        _device->DestroyClip(clip->Id());
}

bool SoundLibrary::Knows(const std::string& name)
{
    return Lookup<SoundEffect>(EffectNames, name) || Lookup<MusicTrack>(TrackNames, name);
}

const SoundClip* SoundLibrary::Find(const std::string& name)
{
    if (auto found = _entries->Clips.find(name); found != _entries->Clips.end())
        return found->second.get();
    AudioClipId id;
    if (auto effect = Lookup<SoundEffect>(EffectNames, name))
        id = CreateSoundClip(*_device, *effect);
    else if (auto track = Lookup<MusicTrack>(TrackNames, name))
        id = CreateMusicClip(*_device, *track);
    else
        return nullptr;
    auto clip = std::make_unique<SoundClip>(name, id, _device->ClipLengthSeconds(id));
    // The raw pointer is taken before the move. The map's unique_ptr keeps the clip at one
    // address, so callers may hold the pointer until the library is destroyed.
    const SoundClip* result = clip.get();
    _entries->Clips.emplace(name, std::move(clip));
    return result;
}

} // namespace Engine
