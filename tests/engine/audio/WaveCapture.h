#pragma once

// Runs OpenAL Soft on its "wave" back end for the audio tests: every device this process opens
// mixes into one WAV file instead of a sound card, so a test can read back what was played.
// OpenAL reads its configuration once per process, at its first call, so EnsureWaveOutput must
// run before any test touches OpenAL; the environment it sets is taken back afterwards, so
// programs the tests start do not inherit it.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace AudioTest {

struct Capture {
    int SampleRateHz = 0;
    std::vector<float> Samples; // first channel, -1..1
};

// Writes the config file, points OpenAL at it and makes OpenAL read it. Idempotent.
void EnsureWaveOutput();

// The WAV file the wave back end writes (complete once the device that wrote it is closed).
[[nodiscard]] std::filesystem::path WaveFilePath();

// Reads a 16-bit or 32-bit float PCM WAV file; empty Samples when the file is missing or broken.
[[nodiscard]] Capture ReadWave(const std::filesystem::path& path);

// Seconds from the first to the last sample louder than threshold, 0 when all are quieter.
[[nodiscard]] float AudibleSeconds(const Capture& capture, float threshold = 0.02f);

} // namespace AudioTest
