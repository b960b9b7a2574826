#pragma once

namespace Zelvorin::Vostremar {

// Where a run stands. A run starts Playing; Failed lasts one frame after the player's death.
enum class GameSessionState : int { Playing = 0, Failed = 1, LoseScreen = 2, OneMoreAttempt = 3 };

} // namespace Zelvorin::Vostremar
