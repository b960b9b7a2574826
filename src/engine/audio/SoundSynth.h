#pragma once

#include "engine/audio/AudioTypes.h"

#include <vector>

namespace Engine {

class AudioDevice;

// The game's sounds, made in code (no sound files ship with the game). Each is mono, peaks near
// full scale (music lower, so effects sit on top of it) and starts and ends without a click.
enum class SoundEffect {
    ShotLight,     // small-calibre burst fire: SMG, pistol
    ShotRifle,     // assault rifle, machine gun
    ShotHeavy,     // very fast guns: minigun, vulcan (short, to stack at high fire rates)
    ShotShotgun,   // shotguns, double barrel
    ShotFlame,     // flamethrower puff
    ShotRocket,    // rocket launch
    ShotRail,      // railgun discharge
    ExplosionSmall,
    ExplosionLarge,
    PickupGem,     // experience gem
    PickupCoin,
    PickupHealth,  // med-kit
    PickupPowerUp, // crate, magnet, clock
    LevelUp,
    MenuClick,
    Count
};

// Short music loops, two per playlist. Each ends where it began, so it repeats seamlessly.
enum class MusicTrack {
    MenuCalm,  // A minor, slow arpeggios over pads
    MenuDrift, // D minor, bells and a soft pulse
    GameDrive, // E minor, four-on-the-floor drive
    GameHorde, // C minor, half-time stomp with a gallop bass
    Count
};

inline constexpr int SynthSampleRateHz = 44100;

// Mono samples in -1..1 at sampleRateHz (22,050 or more gives the intended sound).
[[nodiscard]] std::vector<float> SynthesizeSound(SoundEffect effect, int sampleRateHz = SynthSampleRateHz);
[[nodiscard]] std::vector<float> SynthesizeMusic(MusicTrack track, int sampleRateHz = SynthSampleRateHz);

// Synthesises and uploads in one step; the null clip for an unknown kind.
[[nodiscard]] AudioClipId CreateSoundClip(AudioDevice& device, SoundEffect effect);
[[nodiscard]] AudioClipId CreateMusicClip(AudioDevice& device, MusicTrack track);

} // namespace Engine
