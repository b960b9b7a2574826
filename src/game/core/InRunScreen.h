#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <vector>

namespace Zelvorin::Vostremar {

enum class InRunScreenKind { LevelUpChoice, Pause, OneMoreAttempt, Lose };

// An overlay of the run that stops the game while it is visible: the level-up choice, the
// pause, the one-more-attempt offer and the lose screen. The time-scale and drawing systems
// read the screens of other folders through this base. Each screen registers itself for
// injection while it lives.
class InRunScreen : public AuthoredComponent {
public:
    bool IsShown = false; // the screen should be visible (it fades towards it)

    [[nodiscard]] virtual InRunScreenKind Kind() const = 0;
    // True while the screen's canvas alpha is above FloatEpsilon::Value.
    [[nodiscard]] virtual bool IsVisible() const = 0;
};

// The in-run screens registered for injection now. A system reads them when its list is
// injected, which hands it exactly the objects registered at that moment.
[[nodiscard]] std::vector<const InRunScreen*> RegisteredInRunScreens();
// The registered screen of a kind, or null.
[[nodiscard]] const InRunScreen* RegisteredInRunScreen(InRunScreenKind kind);

} // namespace Zelvorin::Vostremar
