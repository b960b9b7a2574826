/*
 * Points OpenAL at a WAV file in a scratch folder and reads that file back for the tests.
 * EnsureWaveOutput writes the configuration and opens one device so that OpenAL loads it; later
 * devices then write to the path from WaveFilePath. ReadWave walks the file's chunks into a
 * Capture, and AudibleSeconds measures how long that capture is loud.
 */
#include "WaveCapture.h"

#include "engine/audio/AudioDevice.h"
#include "support/ScratchFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <unistd.h>

namespace AudioTest {
namespace {

// One folder for the whole test program, removed at exit.
const std::filesystem::path& Folder()
{
    static const VostremarTest::ScratchFolder folder;
    return folder.Path();
}

std::uint32_t ReadU32(const char* p)
{
    // Copied with memcpy because a chunk field may lie at any alignment. The bytes are taken in
    // the machine's own order, which fits WAV on little-endian hosts.
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint16_t ReadU16(const char* p)
{
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

} // namespace

std::filesystem::path WaveFilePath()
{
    return Folder() / "out.wav";
}

void EnsureWaveOutput()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::filesystem::path config = Folder() / "alsoft.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is fully written
    // before OpenAL reads it.
    std::ofstream(config) << "[general]\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
                          << "[wave]\nfile = " << WaveFilePath().string() << "\n";
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    // The first device opened loads OpenAL's configuration for the life of the process.
    { Engine::AudioDevice device; }
    ::unsetenv("ALSOFT_CONF");
    ::unsetenv("ALSOFT_DRIVERS");
}

Capture ReadWave(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Capture capture;
    // The header takes 12 bytes: RIFF, a size that is not used here, then WAVE.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return capture;
    int channels = 0;
    int bits = 0;
    int format = 0;
    // Each chunk has an 8-byte header of name and size; the loop ends when no whole header is
    // left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        std::size_t size = ReadU32(bytes.data() + at + 4);
        const char* body = bytes.data() + at + 8;
        if (id == "fmt " && size >= 16) {
            format = ReadU16(body);
            channels = ReadU16(body + 2);
            capture.SampleRateHz = static_cast<int>(ReadU32(body + 4));
            bits = ReadU16(body + 14);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 40)
                format = ReadU16(body + 24);
        } else if (id == "data" && channels > 0) {
            // A writer that never finished leaves the size unset: take the rest of the file.
            size = std::min(size == 0 ? bytes.size() : size, bytes.size() - at - 8);
            // One frame holds a sample per channel: 16-bit stereo takes 2 * 16 / 8 = 4 bytes. Only
            // the first channel is kept, and a partial frame at the end is dropped.
            const int frameBytes = channels * bits / 8;
            for (std::size_t frame = 0; frame + frameBytes <= size; frame += frameBytes) {
                // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
                if (bits == 16)
                    capture.Samples.push_back(static_cast<std::int16_t>(ReadU16(body + frame)) / 32768.0f);
                else if (bits == 32 && format == 3) {
                    float v;
                    std::memcpy(&v, body + frame, 4);
                    capture.Samples.push_back(v);
                }
            }
            return capture;
        }
        // Chunks are padded to an even length, so a body of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return capture;
}

float AudibleSeconds(const Capture& capture, float threshold)
{
    // Starts past the end so that, when samples exist but none is loud, first stays above last and
    // the result is 0.
    std::size_t first = capture.Samples.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < capture.Samples.size(); ++i) {
        if (std::abs(capture.Samples[i]) > threshold) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (first > last || capture.SampleRateHz <= 0)
        return 0.0f;
    // Both ends count: loud samples at 10 and 19 span 10 samples. Quiet ones between them, such as
    // zero crossings, count too.
    return static_cast<float>(last - first + 1) / static_cast<float>(capture.SampleRateHz);
}

} // namespace AudioTest
