#include "game/menus/StartScreen.h"

#include "engine/platform/Platform.h"
#include "engine/platform/ReplayLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/core/ControlBindings.h"
#include "game/core/OverlayScreen.h"
#include "game/menus/MenuServices.h"
#include "game/menus/RecordWindows.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/SelectWeaponScreen.h"

namespace Zelvorin::Vostremar {

void StartScreen::ShowAchievements() { OpenServicesView(GetRuntime(), Engine::ServicesView::Achievements); }

void StartScreen::ShowLeaderboards() { OpenServicesView(GetRuntime(), Engine::ServicesView::Leaderboards); }

void StartScreen::Start()
{
    // There is no editor build of this game: a phone shows the buttons from the start.
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    const bool phone = platform && platform->IsMobile();
    for (Engine::Button* button : {AchievementsButton, LeaderboardsButton, HistoryButton})
        if (button)
            button->SetActive(false);
    _desktop = !phone;
    if (QuitButton)
        QuitButton->SetActive(_desktop);
    if (phone)
        ShowServicesButtons();
    // The saved replays need no services; where the game is not recorded there are none to
    // save, but those already saved can still be watched.
    const auto* library = GetRuntime().GetService<Engine::ReplayLibrary>();
    if (ReplaysButton)
        ReplaysButton->SetActive(library != nullptr && Replays != nullptr);
}

// Shown once and for good: the services do not go down again once up, and a request to a
// service that fails later only reaches the log.
void StartScreen::ShowServicesButtons()
{
    _servicesButtonsShown = true;
    if (AchievementsButton) {
        AchievementsButton->SetActive(true);
        _achievementsListener = AchievementsButton->OnClick.AddListener([this] { ShowAchievements(); });
    }
    if (LeaderboardsButton) {
        LeaderboardsButton->SetActive(true);
        _leaderboardsListener = LeaderboardsButton->OnClick.AddListener([this] { ShowLeaderboards(); });
    }
    if (HistoryButton && History) {
        HistoryButton->SetActive(true);
        _historyListener = HistoryButton->OnClick.AddListener([this] { History->Show(); });
    }
}

bool StartScreen::AnotherScreenIsUp() const
{
    if (Quit->IsVisible() || (WeaponScreen && WeaponScreen->IsVisible()))
        return true;
    for (const MenuWindow* window : Windows)
        if (window && window->IsVisible())
            return true;
    for (const OverlayScreen* overlay : Overlays)
        if (overlay && overlay->IsVisible())
            return true;
    return false;
}

// On the desktop the back key on the start screen asks before quitting; over another screen
// the key closes that one instead (each window and the weapon screen answer it themselves).
void StartScreen::Update()
{
    if (!_servicesButtonsShown && ServicesCoreInitialized(GetRuntime()))
        ShowServicesButtons();
    if (!_desktop || !Quit)
        return;
    // Shown a frame after the key: the window itself closes on the key that frame.
    if (_askToQuit) {
        _askToQuit = false;
        Quit->Show();
        return;
    }
    if (!BackKeyPressed(GetRuntime()) || AnotherScreenIsUp())
        return;
    _askToQuit = true;
}

void StartScreen::OnDestroy()
{
    if (AchievementsButton && _achievementsListener != 0)
        AchievementsButton->OnClick.RemoveListener(_achievementsListener);
    if (LeaderboardsButton && _leaderboardsListener != 0)
        LeaderboardsButton->OnClick.RemoveListener(_leaderboardsListener);
    if (HistoryButton && _historyListener != 0)
        HistoryButton->OnClick.RemoveListener(_historyListener);
    _achievementsListener = _leaderboardsListener = _historyListener = 0;
}

} // namespace Zelvorin::Vostremar
