#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Zelvorin::Vostremar {

class MenuWindow;
class SettingsWindow;

// The settings over a paused run: opens the settings window for every OpenSettingsRequest the
// pause screen makes (and destroys the request), and keeps one SettingsOverRun entity alive
// while the settings window, or a window opened from it, is shown or still fading, so that
// the back key closes those windows and leaves the pause alone. Closing the settings shows the
// pause screen again, which stayed open underneath.
class RunSettings final : public Engine::Component {
public:
    SettingsWindow* Settings = nullptr;  // authored
    std::vector<const MenuWindow*> Over; // authored: the settings window and those it opens

protected:
    void Update() override;

private:
    [[nodiscard]] bool AnyWindowUp() const;
};

} // namespace Zelvorin::Vostremar
