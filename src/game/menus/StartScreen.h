#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

class MenuWindow;
class QuitWindow;
class SelectWeaponScreen;

// The start screen's two game-services buttons: shown and connected only on a phone, hidden
// (and left unconnected) elsewhere; and on the desktop its Quit button, and the back key,
// which ask before the game quits. Decided once, when the scene starts.
class StartScreen final : public Engine::Component {
public:
    Engine::Button* AchievementsButton = nullptr;
    Engine::Button* LeaderboardsButton = nullptr;
    Engine::Button* QuitButton = nullptr; // desktop only
    QuitWindow* Quit = nullptr;
    // Screens over the start screen: while one shows, the back key is theirs.
    std::vector<const MenuWindow*> Windows;
    const SelectWeaponScreen* WeaponScreen = nullptr;

    // Sign in (allowed to prompt), then open the service's view at once.
    void ShowAchievements();
    void ShowLeaderboards();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::UiListenerId _achievementsListener = 0;
    Engine::UiListenerId _leaderboardsListener = 0;
    bool _desktop = false;
    bool _askToQuit = false;
};

} // namespace Zelvorin::Vostremar
