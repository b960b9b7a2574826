#pragma once

#include <cstdint>
#include <string>

namespace Zelvorin::Vostremar {

// How the lists of past play (scores, achievements, the run history, saved replays) show
// their moments and lengths.

// A moment as the player's calendar and clock show it ("2026-12-25 07:54", local time).
[[nodiscard]] std::string LocalDateTime(std::int64_t millisecondsSinceEpoch);
// A length of play: "m:ss" below an hour, "h:mm:ss" from there; a fraction of a second is
// dropped, and negative or non-finite input reads "0:00".
[[nodiscard]] std::string PlayLength(double seconds);

} // namespace Zelvorin::Vostremar
