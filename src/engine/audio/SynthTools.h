#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

// Small signal-processing pieces shared by the sound-effect and music synthesisers. Private to
// the audio module. Everything is deterministic: noise comes from a seeded generator, so a sound
// is the same on every run and every machine.
namespace Engine::Synth {

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// White noise in -1..1 (xorshift32).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next()
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }
    // Uniform in 0..1.
    float Unit() { return 0.5f * (Next() + 1.0f); }

private:
    std::uint32_t _state;
};

// A resonant state-variable filter (trapezoidal form): stable under fast cutoff sweeps.
class Filter {
public:
    struct Out {
        float Low;
        float Band;
        float High;
    };
    Out Process(float input, float cutoffHz, float q, float sampleRateHz)
    {
        if (cutoffHz != _cutoffHz || sampleRateHz != _sampleRateHz) {
            _cutoffHz = cutoffHz;
            _sampleRateHz = sampleRateHz;
            _g = std::tan(Pi * std::clamp(cutoffHz, 10.0f, 0.45f * sampleRateHz) / sampleRateHz);
        }
        const float g = _g;
        const float k = 1.0f / std::max(q, 0.05f);
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = input - _ic2;
        const float v1 = a1 * _ic1 + a2 * v3;
        const float v2 = _ic2 + a2 * _ic1 + a3 * v3;
        _ic1 = 2.0f * v1 - _ic1;
        _ic2 = 2.0f * v2 - _ic2;
        return {v2, v1, input - k * v1 - v2};
    }
    float Low(float input, float cutoffHz, float sampleRateHz, float q = 0.707f)
    {
        return Process(input, cutoffHz, q, sampleRateHz).Low;
    }
    float Band(float input, float cutoffHz, float sampleRateHz, float q = 1.0f)
    {
        return Process(input, cutoffHz, q, sampleRateHz).Band;
    }
    float High(float input, float cutoffHz, float sampleRateHz, float q = 0.707f)
    {
        return Process(input, cutoffHz, q, sampleRateHz).High;
    }

private:
    float _ic1 = 0.0f;
    float _ic2 = 0.0f;
    // tan() is the costly part; a fixed cutoff computes it once.
    float _cutoffHz = -1.0f;
    float _sampleRateHz = 0.0f;
    float _g = 0.0f;
};

// A sine whose frequency may change every sample (phase accumulates, so sweeps stay smooth).
class Oscillator {
public:
    float Sine(float hz, float sampleRateHz) { return std::sin(TwoPi * Advance(hz, sampleRateHz)); }
    float Triangle(float hz, float sampleRateHz)
    {
        const float p = Advance(hz, sampleRateHz);
        return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
    // A saw softened by a short polynomial step at the wrap, which keeps aliasing low.
    float Saw(float hz, float sampleRateHz)
    {
        const float dt = std::clamp(hz / sampleRateHz, 1e-6f, 0.5f);
        const float p = Advance(hz, sampleRateHz);
        return 2.0f * p - 1.0f - Blep(p, dt);
    }
    float Square(float hz, float sampleRateHz, float width = 0.5f)
    {
        const float dt = std::clamp(hz / sampleRateHz, 1e-6f, 0.5f);
        const float p = Advance(hz, sampleRateHz);
        float q = p + (1.0f - width);
        q -= std::floor(q);
        return (p < width ? 1.0f : -1.0f) + Blep(p, dt) - Blep(q, dt);
    }

private:
    float Advance(float hz, float sampleRateHz)
    {
        const float p = _phase;
        _phase += hz / sampleRateHz;
        _phase -= std::floor(_phase);
        return p;
    }
    static float Blep(float p, float dt)
    {
        if (p < dt) {
            const float t = p / dt;
            return t + t - t * t - 1.0f;
        }
        if (p > 1.0f - dt) {
            const float t = (p - 1.0f) / dt;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float _phase = 0.0f;
};

// e^(-t / tau): 1 at t = 0, 0.37 at tau.
inline float Decay(float t, float tauSeconds)
{
    return t < 0.0f ? 0.0f : std::exp(-t / tauSeconds);
}

// Exponential glide from a to b with time constant tau.
inline float Glide(float a, float b, float t, float tauSeconds)
{
    return b + (a - b) * std::exp(-t / tauSeconds);
}

// Linear rise over attack seconds, then 1.
inline float Attack(float t, float attackSeconds)
{
    return std::clamp(t / attackSeconds, 0.0f, 1.0f);
}

inline float NoteHz(float midiNote)
{
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// Gentle saturation that keeps loud mixes from clipping hard.
inline float SoftClip(float x)
{
    return std::tanh(x);
}

// Feedback echo in place: each repeat delaySeconds later and feedback times as loud.
inline void Echo(std::span<float> samples, float delaySeconds, float feedback, float wet, int sampleRateHz)
{
    const std::size_t delay = static_cast<std::size_t>(delaySeconds * static_cast<float>(sampleRateHz));
    if (delay == 0 || delay >= samples.size())
        return;
    std::vector<float> line(samples.begin(), samples.end());
    for (std::size_t i = delay; i < line.size(); ++i)
        line[i] += feedback * line[i - delay];
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] += wet * (line[i] - samples[i]);
}

// Scales the samples so the loudest is at peak, and fades the first and last few milliseconds
// so the sound starts and ends without a click.
inline void Finish(std::vector<float>& samples, float peak, int sampleRateHz, float fadeInSeconds = 0.001f,
                   float fadeOutSeconds = 0.01f)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::abs(s));
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    const std::size_t in = static_cast<std::size_t>(fadeInSeconds * static_cast<float>(sampleRateHz));
    const std::size_t out = static_cast<std::size_t>(fadeOutSeconds * static_cast<float>(sampleRateHz));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float g = gain;
        if (i < in)
            g *= static_cast<float>(i) / static_cast<float>(in);
        const std::size_t left = samples.size() - 1 - i;
        if (left < out)
            g *= static_cast<float>(left) / static_cast<float>(out);
        samples[i] *= g;
    }
}

} // namespace Engine::Synth
