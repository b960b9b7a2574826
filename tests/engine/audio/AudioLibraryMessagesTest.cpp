/*
 * Checks that ALSA's own error text reaches the log as debug lines, by opening a device name that
 * does not exist.
 */
#include "engine/audio/AudioBackend.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <string>

namespace {

TEST(AudioLibraryMessages, AlsaLinesGoToTheLogAtDebugLevel)
{
    VostremarTest::LogCapture log;
    Engine::RouteAudioLibraryMessages();
    snd_pcm_t* pcm = nullptr;
    ASSERT_LT(snd_pcm_open(&pcm, "vostremar_no_such_device", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK), 0);
    const auto lines = log.Lines();
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("debug ALSA: ") && line.find("vostremar_no_such_device") != std::string::npos;
    });
    EXPECT_TRUE(logged) << "ALSA names the device it cannot open";
    // The failed open must not count as a problem. The streamed text is evaluated only on failure,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

} // namespace
