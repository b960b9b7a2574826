#pragma once

#include "game/core/FadingScreen.h"

namespace Zelvorin::Vostremar {

class GameSession;
class LoseScreen;

// The pause screen: the back key (Escape) toggles it on every platform; while it is visible
// the time scale eases to a standstill. Pausing leaves the run's state alone. It also opens
// when the game's window loses the focus, while the profile asks for that and the run is not
// over, and its Settings button opens the settings over it (the back key is theirs then).
class PauseScreen final : public FadingScreen {
public:
    [[nodiscard]] InRunScreenKind Kind() const override { return InRunScreenKind::Pause; }

    // Asks for the settings window over the pause (an OpenSettingsRequest).
    void OpenSettings();

protected:
    void BeforeFade() override;
};

// The pause screen's finish button: ends the run through the player's instant death.
class PauseManager final : public AuthoredComponent {
public:
    Vostremar::PauseScreen* PauseScreen = nullptr;
    Vostremar::LoseScreen* LoseScreen = nullptr;         // authored; not used
    Vostremar::GameSession* GameSession = nullptr;       // authored; not used

    void OnAuthoring() override;

    // Asks for the player's instant death (an InstantDeathRequest, carried out by the next
    // per-frame list: the offer is used and the lose screen follows in that frame), and the
    // pause screen hides.
    void FinishGameSession();

protected:
    void Start() override;
};

} // namespace Zelvorin::Vostremar
