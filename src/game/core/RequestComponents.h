#pragma once

namespace Zelvorin::Vostremar {

// Requests: entities made with one of these alone, destroyed by their one consumer.
struct LevelUp {};

struct Lose {
    bool Instant = false; // true shows the lose screen at once
};

struct OneMoreAttempt {};

// A factor on the game's time scale while the entity lives.
struct TimeSpeed {
    float Value = 0.0f;
    float Duration = 0.0f; // seconds left, counted down in real time while no screen is shown
};

} // namespace Zelvorin::Vostremar
