/*
 * Drives AudioDevice through two back ends: OpenAL, which here mixes into a WAV file, and a silent
 * one whose time moves only through Update. Rig hides that difference, so the parameterised tests
 * run one body against both. The tests that measure real output close their Rig before they read
 * the file, because the file is complete only once its device is gone. Handle and value checks
 * need no sound and run on a silent device alone.
 */
#include "engine/audio/AudioDevice.h"

#include "WaveCapture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using Engine::AudioBackendKind;
using Engine::AudioDevice;
using Engine::AudioDeviceDesc;

// Equals the frequency that EnsureWaveOutput writes into OpenAL's configuration, so a captured
// file can be checked against it.
constexpr int RateHz = 44100;

AudioDeviceDesc SilentDesc()
{
    AudioDeviceDesc desc;
    desc.Silent = true;
    return desc;
}

// Builds a sine that starts at zero. The length is truncated to whole samples: 0.25 s at 44100 Hz
// gives 11025 of them.
std::vector<float> Tone(float seconds, float hz = 440.0f, float amplitude = 0.5f)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * RateHz));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / RateHz);
    return samples;
}

// One back end plus the way time passes for it: real time for OpenAL, Update for the silent one.
struct Rig {
    // MakeDesc runs inside the initialiser, so the WAV configuration is in place before the device
    // is constructed.
    explicit Rig(AudioBackendKind kind) : Device(MakeDesc(kind)) {}

    static AudioDeviceDesc MakeDesc(AudioBackendKind kind)
    {
        if (kind == AudioBackendKind::OpenAl)
            AudioTest::EnsureWaveOutput();
        AudioDeviceDesc desc;
        desc.Silent = kind == AudioBackendKind::Silent;
        return desc;
    }

    // OpenAL plays by itself while the thread sleeps, whereas the silent back end moves only by
    // the seconds given to Update. Update is called for both, so each gets its regular tick.
    void Advance(float seconds)
    {
        if (Device.Backend() == AudioBackendKind::OpenAl)
            std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        Device.Update(seconds);
    }

    // Waits (at most limitSeconds) until the source has stopped playing.
    void AdvanceUntilStopped(Engine::AudioSourceId source, float limitSeconds = 4.0f)
    {
        // Counts nominal steps of 0.01 s, not measured time, so real sleeps can stretch the wait
        // beyond the limit. Reaching the limit is not reported, so a caller that cares must check
        // IsPlaying afterwards.
        for (float waited = 0.0f; Device.IsPlaying(source) && waited < limitSeconds; waited += 0.01f)
            Advance(0.01f);
    }

    // Closed together with the Rig, which is why tests put the Rig in an inner scope before
    // reading the WAV file.
    AudioDevice Device;
};

TEST(AudioDevice, WaveOutputLastsTheClipLengthDividedByPitch)
{
    struct Case {
        float Pitch;
        float ExpectedSeconds;
    };
    // Playing time is clip length over pitch: 0.25 s at pitch 0.5 takes 0.25 / 0.5 = 0.5 s.
    for (const Case& c : {Case{1.0f, 0.25f}, Case{0.5f, 0.5f}}) {
        SCOPED_TRACE(c.Pitch);
        {
            Rig rig(AudioBackendKind::OpenAl);
            // Stops the test if the device fell back to silent, since the file would then hold
            // nothing from this case.
            ASSERT_EQ(rig.Device.Backend(), AudioBackendKind::OpenAl);
            const auto clip = rig.Device.CreateClip(Tone(0.25f), RateHz);
            const auto source = rig.Device.CreateSource();
            rig.Device.SetClip(source, clip);
            rig.Device.SetPitch(source, c.Pitch);
            // The clip's own length ignores the source's pitch and stays 0.25 s in both cases.
            EXPECT_FLOAT_EQ(rig.Device.ClipLengthSeconds(clip), 0.25f);
            rig.Device.Play(source);
            EXPECT_TRUE(rig.Device.IsPlaying(source));
            rig.AdvanceUntilStopped(source);
            EXPECT_FALSE(rig.Device.IsPlaying(source));
        }
        // Both cases share one path, so the file is read before the next case opens another
        // device.
        const AudioTest::Capture capture = AudioTest::ReadWave(AudioTest::WaveFilePath());
        ASSERT_EQ(capture.SampleRateHz, RateHz);
        // The tone peaks at 0.5; a floor of 0.3 tells it from silence without asking for an exact
        // level.
        float peak = 0.0f;
        for (float s : capture.Samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << "the played tone is missing from the output";
        // The tolerance of 0.012 s is about 529 samples. It covers the quiet samples at either end
        // that fall below the audible threshold.
        EXPECT_NEAR(AudioTest::AudibleSeconds(capture), c.ExpectedSeconds, 0.012f);
    }
}

// The master and bus volumes reach what the sound card is handed, not only the numbers.
TEST(AudioDevice, WaveOutputIsQuieterByTheMasterAndBusVolumes)
{
    {
        Rig rig(AudioBackendKind::OpenAl);
        ASSERT_EQ(rig.Device.Backend(), AudioBackendKind::OpenAl);
        rig.Device.SetMasterVolume(0.5f);
        rig.Device.SetBusVolume(Engine::AudioBus::Music, 0.5f);
        const auto source = rig.Device.CreateSource();
        rig.Device.SetBus(source, Engine::AudioBus::Music);
        rig.Device.SetClip(source, rig.Device.CreateClip(Tone(0.2f, 440.0f, 0.8f), RateHz));
        rig.Device.Play(source);
        rig.AdvanceUntilStopped(source);
    }
    const AudioTest::Capture capture = AudioTest::ReadWave(AudioTest::WaveFilePath());
    // Without samples the peak would be 0 and look like a volume error, so an unreadable file
    // stops the test here.
    ASSERT_FALSE(capture.Samples.empty());
    float peak = 0.0f;
    for (float s : capture.Samples)
        peak = std::max(peak, std::abs(s));
    // The expected peak is 0.8 * 0.5 * 0.5 = 0.2. Were either volume left out it would be 0.4, far
    // outside the tolerance.
    EXPECT_NEAR(peak, 0.8f * 0.5f * 0.5f, 0.04f) << "a tone of 0.8 through a half master and a half bus";
}

// Carries only the back end kind; each test builds its own Rig, so no device state passes between
// them.
class AudioBackends : public testing::TestWithParam<AudioBackendKind> {};

TEST_P(AudioBackends, PauseAndResumeKeepThePosition)
{
    Rig rig(GetParam());
    const auto source = rig.Device.CreateSource();
    // The clip of 0.6 s outlasts the 0.25 s played in total, so the source cannot end by itself
    // during the test.
    rig.Device.SetClip(source, rig.Device.CreateClip(Tone(0.6f), RateHz));
    rig.Device.Play(source);
    rig.Advance(0.15f);
    rig.Device.Pause(source);
    const float held = rig.Device.PlaybackSeconds(source);
    // The nominal position is 0.15 s. The bounds are wide because a real sleep may run long.
    EXPECT_GT(held, 0.05f);
    EXPECT_LT(held, 0.4f);
    // A position that kept running through the pause would be near 0.45 s by the end of this step.
    rig.Advance(0.3f);
    EXPECT_TRUE(rig.Device.IsPaused(source));
    EXPECT_FALSE(rig.Device.IsPlaying(source));
    EXPECT_FLOAT_EQ(rig.Device.PlaybackSeconds(source), held);

    rig.Device.Resume(source);
    EXPECT_TRUE(rig.Device.IsPlaying(source));
    // Equality is allowed because the silent back end does not move until the next Update.
    EXPECT_GE(rig.Device.PlaybackSeconds(source), held);
    rig.Advance(0.1f);
    EXPECT_GT(rig.Device.PlaybackSeconds(source), held);
    // Had the paused 0.3 s been added on resume, the position would be about held + 0.4 and break
    // this bound.
    EXPECT_LT(rig.Device.PlaybackSeconds(source), held + 0.3f);
}

// The same script on both back ends must give the same states at every checkpoint.
TEST_P(AudioBackends, ReportTheSameStatesThroughAScript)
{
    Rig rig(GetParam());
    const auto clip = rig.Device.CreateClip(Tone(0.3f), RateHz);
    const auto source = rig.Device.CreateSource();
    const auto empty = rig.Device.CreateSource();
    rig.Device.SetClip(source, clip);

    std::vector<int> states;
    // Encodes a state as 1 for playing, 2 for paused and 0 for neither.
    auto record = [&] {
        states.push_back(rig.Device.IsPlaying(source) ? 1 : rig.Device.IsPaused(source) ? 2 : 0);
    };
    record();                      // fresh: stopped
    rig.Device.Resume(source);     // resume of a stopped source starts it
    rig.Advance(0.1f);
    record();                      // playing
    rig.Device.Play(source);       // restart: plays the whole clip again from here
    // 0.1 s had already been played, so without the restart the clip would reach its end at 0.3 s
    // and the next checkpoint could read stopped.
    rig.Advance(0.2f);
    record();                      // still playing (0.2 of 0.3)
    rig.Advance(0.3f);
    record();                      // ended: stopped
    rig.Device.Pause(source);      // pausing a stopped source does nothing
    record();
    rig.Device.SetPitch(source, 2.0f);
    rig.Device.Play(source);
    rig.Advance(0.25f);
    record();                      // 0.3 s at pitch 2 is over after 0.15 s
    rig.Device.SetPitch(source, 1.0f);
    rig.Device.Play(source);
    rig.Device.Stop(source);
    record();
    rig.Device.Play(empty);        // a source without a clip never plays
    EXPECT_FALSE(rig.Device.IsPlaying(empty));

    // No 2 appears: a pause that took hold on the stopped source would show up as the fifth value.
    EXPECT_EQ(states, (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
}

// What the back end plays each source at is its own volume times its bus and the master, and
// a change of either mixer volume reaches the sources that already exist.
TEST_P(AudioBackends, EverySourceIsHeardThroughItsBusAndTheMaster)
{
    Rig rig(GetParam());
    AudioDevice& device = rig.Device;
    // Never given a bus, so it stays on the one new sources start on, which the cases below show
    // to be Effects.
    const auto effect = device.CreateSource();
    const auto music = device.CreateSource();
    device.SetBus(music, Engine::AudioBus::Music);
    device.SetVolume(effect, 0.5f);
    device.SetVolume(music, 0.8f);
    EXPECT_FLOAT_EQ(device.OutputGain(effect), 0.5f) << "both mixer volumes start at 1";

    struct Case {
        float Master;
        float Music;
        float Effects;
    };
    // Only mixer volumes change between cases. In the third, the effect comes out at 0.5 * 0.5 *
    // 0.6 = 0.15 and the music at 0.
    for (const Case& c : {Case {0.5f, 1.0f, 1.0f}, Case {1.0f, 0.25f, 0.75f}, Case {0.6f, 0.0f, 0.5f}, Case {0.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "master " << c.Master << " music " << c.Music << " effects " << c.Effects);
        device.SetMasterVolume(c.Master);
        device.SetBusVolume(Engine::AudioBus::Music, c.Music);
        device.SetBusVolume(Engine::AudioBus::Effects, c.Effects);
        EXPECT_NEAR(device.OutputGain(effect), 0.5f * c.Effects * c.Master, 1e-6f);
        EXPECT_NEAR(device.OutputGain(music), 0.8f * c.Music * c.Master, 1e-6f);
    }

    // The last case left the master at 0, which would hide any gain. With both set to 0.5, a new
    // source at volume 1 must read 0.25.
    device.SetMasterVolume(0.5f);
    device.SetBusVolume(Engine::AudioBus::Effects, 0.5f);
    const auto later = device.CreateSource();
    EXPECT_NEAR(device.OutputGain(later), 0.25f, 1e-6f) << "a source made afterwards starts mixed too";
    device.SetVolume(later, 0.4f);
    EXPECT_NEAR(device.OutputGain(later), 0.1f, 1e-6f);
    device.SetBus(later, Engine::AudioBus::Music);
    EXPECT_EQ(device.Bus(later), Engine::AudioBus::Music);
    // The Music bus still has the 1 from the last case, so the move changes the gain from 0.1 to
    // 0.4 * 1 * 0.5 = 0.2.
    EXPECT_NEAR(device.OutputGain(later), 0.4f * device.BusVolume(Engine::AudioBus::Music) * 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Both, AudioBackends, testing::Values(AudioBackendKind::Silent, AudioBackendKind::OpenAl),
                         [](const auto& info) {
                             // Ends each test's name with the back end instead of an index, so a
                             // failure shows which one broke.
                             return info.param == AudioBackendKind::Silent ? std::string("Silent") : std::string("OpenAl");
                         });

TEST(AudioDevice, UnopenableDeviceRunsSilentWithOneWarning)
{
    // The first device opened fixes OpenAL's configuration for the process, so the failing open
    // below must not come first. Running before the capture also keeps this step's own messages
    // out of the count.
    AudioTest::EnsureWaveOutput();
    VostremarTest::LogCapture log;

    AudioDeviceDesc desc;
    desc.DeviceName = "no such sound device";
    {
        AudioDevice device(desc);
        EXPECT_EQ(device.Backend(), AudioBackendKind::Silent);
        const auto source = device.CreateSource();
        device.SetClip(source, device.CreateClip(Tone(0.1f), RateHz));
        device.Play(source);
        EXPECT_TRUE(device.IsPlaying(source));
    }
    // Read after the device is closed, so a second message at shutdown would also break the count
    // of one.
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("warning"), std::string::npos) << lines[0];
}

TEST(AudioDevice, StaleAndNullHandlesAreHarmless)
{
    AudioDevice device(SilentDesc());
    const auto clip = device.CreateClip(Tone(0.2f), RateHz);
    const auto source = device.CreateSource();
    device.SetClip(source, clip);
    device.Play(source);

    // Destroying a clip that is in use also detaches it from the source and ends playback.
    device.DestroyClip(clip);
    EXPECT_FALSE(device.IsAlive(clip));
    EXPECT_EQ(device.ClipLengthSeconds(clip), 0.0f);
    EXPECT_TRUE(device.Clip(source).IsNull()) << "a source keeps no destroyed clip";
    EXPECT_FALSE(device.IsPlaying(source));
    device.SetClip(source, clip);
    EXPECT_TRUE(device.Clip(source).IsNull());

    const auto reused = device.CreateClip(Tone(0.1f), RateHz);
    // Both handles share an index, so liveness has to depend on more than the index.
    EXPECT_EQ(reused.Index, clip.Index);
    EXPECT_FALSE(device.IsAlive(clip)) << "a recycled slot must not revive the old handle";
    EXPECT_TRUE(device.IsAlive(reused));

    device.DestroySource(source);
    // The second destroy of the same handle must do nothing.
    device.DestroySource(source);
    EXPECT_FALSE(device.IsAlive(source));
    device.SetClip(source, reused);
    device.Play(source);
    device.SetVolume(source, 0.5f);
    EXPECT_FALSE(device.IsPlaying(source));
    // A dead source reads as volume 0, not the 0.5 just passed to it.
    EXPECT_EQ(device.Volume(source), 0.0f);

    const Engine::AudioSourceId none;
    device.Play(none);
    EXPECT_FALSE(device.IsAlive(none));
    EXPECT_FALSE(device.IsAlive(Engine::AudioClipId{}));
}

TEST(AudioDevice, ValuesAreValidatedAtTheEdge)
{
    AudioDevice device(SilentDesc());
    const auto source = device.CreateSource();
    // NaN compares false with everything, so a plain range clamp may let it through; each setter
    // is tried with it.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();

    device.SetMasterVolume(2.0f);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    // NaN leaves the earlier value standing, here the 1 that 2.0 was clamped to.
    device.SetMasterVolume(nan);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    device.SetBusVolume(Engine::AudioBus::Music, -0.5f);
    EXPECT_EQ(device.BusVolume(Engine::AudioBus::Music), 0.0f);
    // Count is one past the real buses: setting it is ignored and reading it gives 0.
    device.SetBusVolume(Engine::AudioBus::Count, 0.5f);
    EXPECT_EQ(device.BusVolume(Engine::AudioBus::Count), 0.0f) << "no such bus";
    device.SetBus(source, Engine::AudioBus::Count);
    EXPECT_EQ(device.Bus(source), Engine::AudioBus::Effects);
    EXPECT_EQ(device.OutputGain(Engine::AudioSourceId {}), 0.0f);

    device.SetVolume(source, 3.0f);
    EXPECT_EQ(device.Volume(source), 1.0f);
    device.SetVolume(source, -1.0f);
    EXPECT_EQ(device.Volume(source), 0.0f);
    device.SetVolume(source, nan);
    EXPECT_EQ(device.Volume(source), 0.0f);

    // Zero would make the playing time infinite, so pitch is clamped to a minimum above it.
    device.SetPitch(source, 0.0f);
    EXPECT_EQ(device.Pitch(source), AudioDevice::MinimumPitch);
    device.SetPitch(source, 100.0f);
    EXPECT_EQ(device.Pitch(source), AudioDevice::MaximumPitch);
    device.SetPitch(source, nan);
    EXPECT_EQ(device.Pitch(source), AudioDevice::MaximumPitch);

    const std::vector<float> samples = Tone(0.1f);
    // No samples, a zero rate and an absurdly high rate each yield a null handle.
    EXPECT_TRUE(device.CreateClip(std::span<const float>(), RateHz).IsNull());
    EXPECT_TRUE(device.CreateClip(samples, 0).IsNull());
    EXPECT_TRUE(device.CreateClip(samples, 10'000'000).IsNull());
    // Bad sample values, unlike a bad rate, do not make the device refuse the clip.
    const std::vector<float> wild = {nan, 5.0f, -5.0f};
    EXPECT_FALSE(device.CreateClip(wild, RateHz).IsNull());
    // Nothing is expected of these two calls except that they return.
    device.Update(nan);
    device.Update(-1.0f);
}

} // namespace
