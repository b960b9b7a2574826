#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

class HistoryWindow;
class MenuWindow;
class OverlayScreen;
class ReplaysWindow;
class QuitWindow;
class SelectWeaponScreen;

// The start screen's game-services buttons: on a phone shown and connected when the scene
// starts; on the desktop hidden (and left unconnected) until the local services report
// themselves up, then shown and connected. The run history's button follows the services too.
// On the desktop its Quit button, and the back key, ask before the game quits.
class StartScreen final : public Engine::Component {
public:
    Engine::Button* AchievementsButton = nullptr;
    Engine::Button* LeaderboardsButton = nullptr;
    Engine::Button* HistoryButton = nullptr;
    Engine::Button* QuitButton = nullptr; // desktop only
    HistoryWindow* History = nullptr;
    Engine::Button* ReplaysButton = nullptr;
    ReplaysWindow* Replays = nullptr;
    QuitWindow* Quit = nullptr;
    // Screens over the start screen: while one shows, the back key is theirs.
    std::vector<const MenuWindow*> Windows;
    std::vector<const OverlayScreen*> Overlays;
    const SelectWeaponScreen* WeaponScreen = nullptr;

    // Sign in (allowed to prompt), then open the service's view at once.
    void ShowAchievements();
    void ShowLeaderboards();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowServicesButtons();
    [[nodiscard]] bool AnotherScreenIsUp() const;

    Engine::UiListenerId _achievementsListener = 0;
    Engine::UiListenerId _historyListener = 0;
    bool _servicesButtonsShown = false;
    Engine::UiListenerId _leaderboardsListener = 0;
    bool _desktop = false;
    bool _askToQuit = false;
};

} // namespace Zelvorin::Vostremar
