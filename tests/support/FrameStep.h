#pragma once

namespace VostremarTest {

// The frame tests drive the game with, as the headless game runs it: 1/60 s.
inline constexpr double FrameSeconds = 1.0 / 60.0;
// The same frame for the engine calls that take seconds as a float.
inline constexpr float FrameSecondsFloat = 1.0f / 60.0f;

} // namespace VostremarTest
