// Sound effects built from a few classic layers: a pitched "thump" (a sine gliding down) gives a
// shot or blast its weight, filtered noise gives it its crack or rumble, and short bell-like
// tones make the pick-ups and the level-up. Guns that fire many times a second get short,
// dry sounds so rapid fire stays clear; big single shots get tails. All are rendered once at
// start-up, deterministic from fixed seeds.

#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SynthTools.h"

namespace Engine {
namespace {

using namespace Synth;

// Calls voice(t) for every sample of a sound seconds long and collects the results.
template <class Voice>
std::vector<float> Render(float seconds, int rate, Voice&& voice)
{
    // The length is truncated to whole samples: 0.5 s at 44,100 Hz gives 22,050.
    std::vector<float> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    const float dt = 1.0f / static_cast<float>(rate);
    // The voice must run once per sample and in order, because the oscillators, filters and noise
    // it captures advance on each call. Time comes from the index rather than a running sum, so
    // rounding errors do not build up.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = voice(static_cast<float>(i) * dt);
    return samples;
}

// A gunshot: a noise crack through a falling band-pass, a falling thump and an optional room tail.
struct GunShape {
    float Seconds;
    // The Hz pair sets where the band-pass starts and settles, while the Tau is how fast the
    // loudness dies. SynthesizeSound fills this struct by position, so the field order must match
    // its rows.
    float CrackFromHz, CrackToHz, CrackTau;
    float ThumpFromHz, ThumpToHz, ThumpTau, ThumpLevel;
    float TailHz, TailTau, TailLevel;
    std::uint32_t Seed;
};

std::vector<float> Gun(const GunShape& s, int rate)
{
    // Generator, filters and oscillator are local to the call, so each render starts from the same
    // state and the same seed gives the same samples.
    Noise noise(s.Seed);
    Filter crack;
    Filter tail;
    Oscillator thump;
    const float sr = static_cast<float>(rate);
    auto samples = Render(s.Seconds, rate, [&](float t) {
        const float n = noise.Next();
        // The glide closes about 63% of the gap every 0.03 s: the rifle's 3800 to 900 Hz sweep has
        // reached about 1970 Hz by then.
        const float crackHz = Glide(s.CrackFromHz, s.CrackToHz, t, 0.03f);
        float out = crack.Band(n, crackHz, sr, 0.8f) * Decay(t, s.CrackTau) * 1.6f;
        out += thump.Sine(Glide(s.ThumpFromHz, s.ThumpToHz, t, 0.025f), sr) * Decay(t, s.ThumpTau) * s.ThumpLevel;
        out += tail.Low(n, s.TailHz, sr) * Decay(t, s.TailTau) * s.TailLevel * Attack(t, 0.01f);
        // Adds unfiltered noise for the first 2 ms only, about 88 samples at 44,100 Hz, to sharpen
        // the onset.
        if (t < 0.002f)
            out += n * 0.6f;
        // The drive of 1.4 pushes loud moments into the saturation curve, which changes the tone
        // and not just the level; Finish then sets the final peak.
        return SoftClip(1.4f * out);
    });
    Finish(samples, 0.9f, rate);
    return samples;
}

std::vector<float> Flame(int rate)
{
    Noise noise(77);
    Noise flutter(78);
    Filter body;
    Filter crackle;
    const float sr = static_cast<float>(rate);
    float wobble = 0.0f;
    auto samples = Render(0.42f, rate, [&](float t) {
        // Smooths noise into a slow random drift by moving 0.2% of the way to a new value each
        // sample, a time constant of about 500 samples. Being per sample, the drift's speed
        // follows the sample rate.
        wobble += 0.002f * (flutter.Next() - wobble);
        const float n = noise.Next();
        const float env = Attack(t, 0.04f) * Decay(t - 0.04f, 0.16f);
        // The smoothed drift is small, hence the factor of 40: a wobble of 0.01 raises the cutoff
        // from 900 to 1900 Hz.
        float out = body.Low(n, 900.0f + 2500.0f * std::abs(wobble) * 40.0f, sr, 1.2f) * env;
        // A single-sample impulse on about 0.15% of samples, roughly 66 a second at 44,100 Hz. It
        // draws from the same generator as the body, so changing the order or number of draws
        // changes the whole sound.
        const float spark = noise.Unit() > 0.9985f ? 1.0f : 0.0f;
        out += crackle.High(spark, 3000.0f, sr) * env * 0.8f;
        return SoftClip(1.5f * out);
    });
    Finish(samples, 0.8f, rate, 0.01f, 0.05f);
    return samples;
}

std::vector<float> Rocket(int rate)
{
    Noise noise(91);
    Filter whoosh;
    Oscillator thump;
    const float sr = static_cast<float>(rate);
    auto samples = Render(0.75f, rate, [&](float t) {
        // The band centre climbs four octaves a second, from 350 Hz to 2800 Hz at 0.75 s, while
        // the half-sine below swells to its loudest midway and falls back to zero.
        const float sweep = 350.0f * std::exp2(t * 4.0f);
        const float rise = std::sin(Pi * std::clamp(t / 0.75f, 0.0f, 1.0f));
        float out = whoosh.Band(noise.Next(), sweep, sr, 2.0f) * rise * 1.4f;
        out += thump.Sine(Glide(95.0f, 42.0f, t, 0.05f), sr) * Decay(t, 0.07f) * 0.9f;
        return SoftClip(1.3f * out);
    });
    Finish(samples, 0.85f, rate, 0.001f, 0.05f);
    return samples;
}

std::vector<float> Rail(int rate)
{
    Oscillator a;
    Oscillator b;
    Oscillator mod;
    Oscillator sub;
    Filter tone;
    const float sr = static_cast<float>(rate);
    auto samples = Render(0.5f, rate, [&](float t) {
        const float hz = Glide(2600.0f, 180.0f, t, 0.09f);
        // The modulator runs at 2.5 times the falling pitch and is scaled again by 0.05 below, so
        // it bends the first saw by at most 3%, fading out. The second saw sits 0.6% sharp, so the
        // two beat against each other.
        const float fm = mod.Sine(hz * 2.5f, sr) * 0.6f * Decay(t, 0.08f);
        float out = 0.5f * (a.Saw(hz * (1.0f + 0.05f * fm), sr) + b.Saw(hz * 1.006f, sr));
        out = tone.Low(out, 6000.0f * Decay(t, 0.2f) + 400.0f, sr, 1.5f) * Decay(t, 0.16f);
        out += sub.Sine(Glide(160.0f, 55.0f, t, 0.05f), sr) * Decay(t, 0.1f) * 0.7f;
        return SoftClip(1.2f * out);
    });
    Finish(samples, 0.85f, rate);
    return samples;
}

// The layers' decay times are fractions of tau, so one number stretches the whole blast: a tau of
// 0.5 gives the sub 0.3 s and the crackle 0.4 s. The sub starts at 2.2 times subHz and sinks to
// it, for example 61.6 to 28 Hz.
std::vector<float> Explosion(float seconds, float tau, float subHz, std::uint32_t seed, int rate)
{
    Noise noise(seed);
    Filter rumble;
    Filter crackle;
    Oscillator sub;
    const float sr = static_cast<float>(rate);
    auto samples = Render(seconds, rate, [&](float t) {
        const float n = noise.Next();
        const float env = Attack(t, 0.004f) * Decay(t, tau);
        float out = rumble.Low(n, Glide(3000.0f, 140.0f, t, tau * 0.4f), sr, 0.9f) * env * 1.5f;
        out += sub.Sine(Glide(subHz * 2.2f, subHz, t, 0.06f), sr) * Decay(t, tau * 0.6f) * 1.1f;
        // About 0.3% of samples take one more draw for a spark of random height and sign, so the
        // noise sequence after a spark depends on that extra draw.
        const float spark = noise.Unit() > 0.997f ? noise.Next() : 0.0f;
        out += crackle.Band(spark, 2200.0f, sr, 2.0f) * Decay(t, tau * 0.8f) * 3.0f;
        return SoftClip(1.6f * out);
    });
    Finish(samples, 0.95f, rate, 0.001f, 0.08f);
    return samples;
}

// A soft bell: a sine with a quieter octave partial, decaying.
float Bell(Oscillator& base, Oscillator& partial, float hz, float t, float tau, float sr)
{
    // Returning before the oscillators advance makes both partials start at phase zero on the
    // strike. Chime needs this, as its truncated first sample can fall just before the note: a
    // start of 0.075 s is sample 3307.5, so sample 3307 is still early.
    if (t < 0.0f)
        return 0.0f;
    return (base.Sine(hz, sr) + 0.3f * partial.Sine(hz * 2.0f, sr) * Decay(t, tau * 0.5f)) * Decay(t, tau)
           * Attack(t, 0.002f);
}

// Notes (MIDI) struck one after another, stepSeconds apart, as bells.
std::vector<float> Chime(std::initializer_list<float> notes, float stepSeconds, float tau, float seconds, int rate)
{
    const float sr = static_cast<float>(rate);
    std::vector<float> samples(static_cast<std::size_t>(seconds * sr), 0.0f);
    float start = 0.0f;
    // Each note gets its own oscillators and rings to the end of the buffer, adding to the notes
    // before it. The sum is not levelled here, so callers must pass it through Finish.
    for (float note : notes) {
        Oscillator base;
        Oscillator partial;
        const std::size_t first = static_cast<std::size_t>(start * sr);
        for (std::size_t i = first; i < samples.size(); ++i)
            samples[i] += Bell(base, partial, NoteHz(note), static_cast<float>(i) / sr - start, tau, sr);
        start += stepSeconds;
    }
    return samples;
}

std::vector<float> Coin(int rate)
{
    Oscillator square;
    Filter soft;
    const float sr = static_cast<float>(rate);
    auto samples = Render(0.32f, rate, [&](float t) {
        // One oscillator plays both notes, about 988 then 1319 Hz, so its phase runs on across the
        // step. The level holds at 1 for the first note, and the decay starts from 1 with the
        // second.
        const float hz = t < 0.07f ? NoteHz(83.0f) : NoteHz(88.0f);
        const float env = t < 0.07f ? 1.0f : Decay(t - 0.07f, 0.1f);
        return soft.Low(square.Square(hz, sr, 0.25f), 4500.0f, sr) * env * 0.6f;
    });
    Finish(samples, 0.7f, rate, 0.002f, 0.02f);
    return samples;
}

std::vector<float> PowerUp(int rate)
{
    Oscillator saw;
    Oscillator shimmer;
    Filter tone;
    const float sr = static_cast<float>(rate);
    auto samples = Render(0.55f, rate, [&](float t) {
        // The pitch rises 3.2 octaves a second, so at 0.55 s it has gone from 260 to about 880 Hz.
        // The tremolo swings the level between 0.5 and 1, 28 times a second.
        const float hz = 260.0f * std::exp2(t * 3.2f);
        const float trem = 0.75f + 0.25f * shimmer.Sine(28.0f, sr);
        const float env = Attack(t, 0.02f) * Decay(t - 0.25f, 0.12f);
        return tone.Low(saw.Saw(hz, sr), 300.0f + 5000.0f * t, sr, 2.5f) * trem * env;
    });
    Finish(samples, 0.7f, rate, 0.005f, 0.04f);
    return samples;
}

std::vector<float> LevelUp(int rate)
{
    // C major: a rising arpeggio that rings on as a chord, with a light echo.
    auto samples = Chime({72.0f, 76.0f, 79.0f, 84.0f, 88.0f}, 0.075f, 0.45f, 1.4f, rate);
    const float sr = static_cast<float>(rate);
    // The pad holds the arpeggio's first three notes an octave lower (60, 64, 67 under 72, 76,
    // 79), with one oscillator each so their phases stay independent.
    Oscillator pad1;
    Oscillator pad2;
    Oscillator pad3;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = Attack(t - 0.3f, 0.15f) * Decay(t - 0.45f, 0.35f) * (t > 0.3f ? 1.0f : 0.0f);
        samples[i] += 0.18f * env
                      * (pad1.Triangle(NoteHz(60.0f), sr) + pad2.Triangle(NoteHz(64.0f), sr)
                         + pad3.Triangle(NoteHz(67.0f), sr));
    }
    // Runs before Finish because the repeats add level. With feedback and wet both 0.35, the first
    // repeat is heard at about 12% of the original; repeats past the end of the buffer are cut
    // off.
    Echo(samples, 0.14f, 0.35f, 0.35f, rate);
    Finish(samples, 0.8f, rate, 0.002f, 0.1f);
    return samples;
}

std::vector<float> Click(int rate)
{
    Oscillator tick;
    Noise noise(5);
    Filter air;
    const float sr = static_cast<float>(rate);
    auto samples = Render(0.05f, rate, [&](float t) {
        float out = tick.Sine(Glide(1700.0f, 900.0f, t, 0.01f), sr) * Decay(t, 0.009f);
        // The noise fades six times faster than the tick, so it colours only the very start.
        out += air.High(noise.Next(), 4000.0f, sr) * Decay(t, 0.0015f) * 0.5f;
        return out;
    });
    Finish(samples, 0.6f, rate, 0.0005f, 0.01f);
    return samples;
}

// Levels and fades a bare Chime; taking the samples by value lets the temporary be moved through
// without a copy.
std::vector<float> Chimed(std::vector<float> samples, float peak, int rate)
{
    Finish(samples, peak, rate, 0.002f, 0.02f);
    return samples;
}

} // namespace

std::vector<float> SynthesizeSound(SoundEffect effect, int rate)
{
    switch (effect) {
    case SoundEffect::ShotLight:
        // Values follow GunShape's field order: 0.16 s long, crack 2600 to 800 Hz, thump 230 to 75
        // Hz, tail at 900 Hz, seed 11.
        return Gun({0.16f, 2600, 800, 0.022f, 230, 75, 0.02f, 0.7f, 900, 0.05f, 0.15f, 11}, rate);
    case SoundEffect::ShotRifle:
        return Gun({0.3f, 3800, 900, 0.035f, 160, 55, 0.035f, 0.9f, 700, 0.11f, 0.3f, 12}, rate);
    case SoundEffect::ShotHeavy:
        return Gun({0.12f, 2000, 1200, 0.014f, 190, 65, 0.018f, 0.8f, 800, 0.03f, 0.1f, 13}, rate);
    case SoundEffect::ShotShotgun:
        return Gun({0.65f, 3000, 420, 0.08f, 115, 40, 0.06f, 1.2f, 320, 0.2f, 0.5f, 14}, rate);
    case SoundEffect::ShotFlame: return Flame(rate);
    case SoundEffect::ShotRocket: return Rocket(rate);
    case SoundEffect::ShotRail: return Rail(rate);
    case SoundEffect::ExplosionSmall: return Explosion(0.9f, 0.22f, 38.0f, 21, rate);
    case SoundEffect::ExplosionLarge: return Explosion(1.9f, 0.5f, 28.0f, 22, rate);
    case SoundEffect::PickupGem: return Chimed(Chime({88.0f, 95.0f}, 0.05f, 0.06f, 0.2f, rate), 0.6f, rate);
    case SoundEffect::PickupCoin: return Coin(rate);
    case SoundEffect::PickupHealth:
        return Chimed(Chime({72.0f, 76.0f, 79.0f}, 0.07f, 0.15f, 0.55f, rate), 0.7f, rate);
    case SoundEffect::PickupPowerUp: return PowerUp(rate);
    case SoundEffect::LevelUp: return LevelUp(rate);
    case SoundEffect::MenuClick: return Click(rate);
    case SoundEffect::Count: break;
    }
    // Count, or a value outside the enum, yields an empty list.
    return {};
}

AudioClipId CreateSoundClip(AudioDevice& device, SoundEffect effect)
{
    // Rendering and upload must use the same rate, or the clip would play at the wrong pitch and
    // speed.
    const std::vector<float> samples = SynthesizeSound(effect, SynthSampleRateHz);
    return device.CreateClip(samples, SynthSampleRateHz);
}

} // namespace Engine
