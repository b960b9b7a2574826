/*
 * Checks the synthesised effects and music as plain sample vectors, then their upload as clips to
 * a silent device. Measured and Seconds reduce a vector to the few numbers that the tests hold
 * against limits. Both loops run up to each enum's Count, so a new effect or track is covered
 * without a change here.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Engine::MusicTrack;
using Engine::SoundEffect;

struct Measure {
    float Peak = 0.0f;
    float Rms = 0.0f;
    bool Finite = true;
};

// Makes one pass over the samples. An empty vector gives zeros and counts as finite.
Measure Measured(const std::vector<float>& samples)
{
    Measure m;
    // Summed in double, because a long track adds many tiny squares that a float total would round
    // away.
    double sum = 0.0;
    for (float s : samples) {
        m.Finite = m.Finite && std::isfinite(s);
        // std::max keeps the old peak when the sample is NaN, so only Finite reveals one.
        m.Peak = std::max(m.Peak, std::abs(s));
        sum += static_cast<double>(s) * s;
    }
    m.Rms = samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
    return m;
}

float Seconds(const std::vector<float>& samples)
{
    return static_cast<float>(samples.size()) / static_cast<float>(Engine::SynthSampleRateHz);
}

TEST(SoundSynth, EveryEffectIsAudibleBoundedAndClickFree)
{
    for (int kind = 0; kind < static_cast<int>(SoundEffect::Count); ++kind) {
        SCOPED_TRACE(testing::Message() << "effect " << kind);
        const auto samples = Engine::SynthesizeSound(static_cast<SoundEffect>(kind));
        ASSERT_FALSE(samples.empty());
        const Measure m = Measured(samples);
        EXPECT_TRUE(m.Finite);
        EXPECT_GT(m.Peak, 0.5f);
        EXPECT_LE(m.Peak, 1.0f);
        EXPECT_GT(m.Rms, 0.02f) << "too quiet to hear over the music";
        EXPECT_GE(Seconds(samples), 0.03f);
        EXPECT_LE(Seconds(samples), 2.0f);
        // Starting and ending near zero avoids the jump from or to silence that is heard as a
        // click.
        EXPECT_LT(std::abs(samples.front()), 0.02f);
        EXPECT_LT(std::abs(samples.back()), 0.02f);
        EXPECT_EQ(samples, Engine::SynthesizeSound(static_cast<SoundEffect>(kind))) << "must be deterministic";
    }
    // Count names no effect and yields no samples, which is also why its clip is null further
    // down.
    EXPECT_TRUE(Engine::SynthesizeSound(SoundEffect::Count).empty());
}

TEST(SoundSynth, MusicTracksAreShortSeamlessLoops)
{
    for (int kind = 0; kind < static_cast<int>(MusicTrack::Count); ++kind) {
        SCOPED_TRACE(testing::Message() << "track " << kind);
        const auto samples = Engine::SynthesizeMusic(static_cast<MusicTrack>(kind));
        const Measure m = Measured(samples);
        EXPECT_TRUE(m.Finite);
        EXPECT_GE(Seconds(samples), 10.0f);
        EXPECT_LE(Seconds(samples), 40.0f);
        EXPECT_GT(m.Rms, 0.04f);
        EXPECT_LE(m.Peak, 0.7f) << "music sits below the effects";
        // Repeating the track joins its last sample to its first: no jump there beyond what
        // neighbouring samples inside the track show.
        float largestStep = 0.0f;
        // The largest step between neighbours sets the scale for the join: a loud track may move
        // further per sample than a quiet one.
        for (std::size_t i = 1; i < samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
        // Also caps the join outright, since one rough step inside the track would make the
        // relative limit too loose.
        EXPECT_LT(std::abs(samples.front() - samples.back()), 0.1f);
    }
}

TEST(SoundSynth, ClipsUploadWithTheirLength)
{
    Engine::AudioDeviceDesc desc;
    desc.Silent = true;
    Engine::AudioDevice device(desc);
    const auto shot = Engine::CreateSoundClip(device, SoundEffect::ShotShotgun);
    // This track's expected length is 8 * 4 * 60 / 128 = 15 s, checked apart from the
    // synthesiser's own sample count.
    const auto music = Engine::CreateMusicClip(device, MusicTrack::GameDrive);
    EXPECT_NEAR(device.ClipLengthSeconds(shot), Seconds(Engine::SynthesizeSound(SoundEffect::ShotShotgun)), 1e-4f);
    // Eight bars of four beats at 128 beats per minute.
    EXPECT_NEAR(device.ClipLengthSeconds(music), 8 * 4 * 60.0f / 128.0f, 1e-3f);
    EXPECT_TRUE(Engine::CreateSoundClip(device, SoundEffect::Count).IsNull());
}

} // namespace
