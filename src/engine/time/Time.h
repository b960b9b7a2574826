#pragma once

#include <cstdint>

namespace Engine {

// The clock of the running game: time scale, scaled and unscaled frame time, times since start,
// frame count and the target frame rate. The frame loop calls BeginFrame once per frame.
class Time {
public:
    // A frame longer than this is cut to it, on both the scaled and the unscaled clock.
    static constexpr float MaximumDeltaSeconds = 1.0f / 3.0f;

    // Advances the clocks by one frame of rawSeconds of real time (negative or non-finite counts as 0).
    void BeginFrame(double rawSeconds);

    [[nodiscard]] float TimeScale() const { return _timeScale; }
    // Values below 0 or not finite are ignored; 0 freezes scaled time.
    void SetTimeScale(float scale);

    [[nodiscard]] float DeltaTime() const { return _deltaTime; }
    [[nodiscard]] float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    // This frame's real seconds exactly as the clocks took them (after the cut): handing this
    // to BeginFrame again advances the clocks by the very same amount (replays).
    [[nodiscard]] double UnscaledDeltaPrecise() const { return _unscaledDeltaPrecise; }
    // Scaled seconds since start (the game clock) and real seconds since start.
    [[nodiscard]] float TimeSinceStart() const { return static_cast<float>(_time); }
    [[nodiscard]] float RealtimeSinceStart() const { return static_cast<float>(_unscaledTime); }
    [[nodiscard]] double TimeSinceStartPrecise() const { return _time; }
    [[nodiscard]] double RealtimeSinceStartPrecise() const { return _unscaledTime; }
    [[nodiscard]] std::int64_t FrameCount() const { return _frameCount; }

    // Frames per second the windowed loop aims for; -1 means as fast as vsync allows.
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

private:
    float _timeScale = 1.0f;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _unscaledDeltaPrecise = 0.0;
    std::int64_t _frameCount = 0;
    int _targetFrameRate = -1;
};

} // namespace Engine
