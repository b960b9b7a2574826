#pragma once

#include "game/core/FadingScreen.h"

namespace Zelvorin::Vostremar {

class GameSession;
class LoseScreen;
class PlayerController;

// The pause screen: the back key (Escape) toggles it on every platform; while it is visible
// the time scale eases to a standstill. Pausing leaves the run's state alone.
class PauseScreen final : public FadingScreen {
protected:
    void BeforeFade() override;
};

// The pause screen's finish button: ends the run through the player's instant death.
class PauseManager final : public AuthoredComponent {
public:
    Vostremar::PauseScreen* PauseScreen = nullptr;
    Vostremar::LoseScreen* LoseScreen = nullptr;         // authored; not used
    Vostremar::GameSession* GameSession = nullptr;       // authored; used only without a player
    Vostremar::PlayerController* PlayerController = nullptr;

    void OnAuthoring() override;

    // The player dies at once with the offer used (the lose screen follows without delay),
    // and the pause screen hides.
    void FinishGameSession();

protected:
    void Start() override;
};

} // namespace Zelvorin::Vostremar
