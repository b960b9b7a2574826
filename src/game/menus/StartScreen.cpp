#include "game/menus/StartScreen.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/core/ControlBindings.h"
#include "game/menus/MenuServices.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/SelectWeaponScreen.h"

namespace Zelvorin::Vostremar {

void StartScreen::ShowAchievements() { OpenServicesView(GetRuntime(), Engine::ServicesView::Achievements); }

void StartScreen::ShowLeaderboards() { OpenServicesView(GetRuntime(), Engine::ServicesView::Leaderboards); }

void StartScreen::Start()
{
    // There is no editor build of this game: a phone is the only place the buttons appear.
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    const bool phone = platform && platform->IsMobile();
    for (Engine::Button* button : {AchievementsButton, LeaderboardsButton})
        if (button)
            button->SetActive(phone);
    _desktop = !phone;
    if (QuitButton)
        QuitButton->SetActive(_desktop);
    if (!phone)
        return;
    if (AchievementsButton)
        _achievementsListener = AchievementsButton->OnClick.AddListener([this] { ShowAchievements(); });
    if (LeaderboardsButton)
        _leaderboardsListener = LeaderboardsButton->OnClick.AddListener([this] { ShowLeaderboards(); });
}

// On the desktop the back key on the start screen asks before quitting; over another screen
// the key closes that one instead (each window and the weapon screen answer it themselves).
void StartScreen::Update()
{
    if (!_desktop || !Quit)
        return;
    // Shown a frame after the key: the window itself closes on the key that frame.
    if (_askToQuit) {
        _askToQuit = false;
        Quit->Show();
        return;
    }
    if (!BackKeyPressed(GetRuntime()))
        return;
    if (Quit->IsVisible() || (WeaponScreen && WeaponScreen->IsVisible()))
        return;
    for (const MenuWindow* window : Windows)
        if (window && window->IsVisible())
            return;
    _askToQuit = true;
}

void StartScreen::OnDestroy()
{
    if (AchievementsButton && _achievementsListener != 0)
        AchievementsButton->OnClick.RemoveListener(_achievementsListener);
    if (LeaderboardsButton && _leaderboardsListener != 0)
        LeaderboardsButton->OnClick.RemoveListener(_leaderboardsListener);
    _achievementsListener = _leaderboardsListener = 0;
}

} // namespace Zelvorin::Vostremar
