#include "game/menus/StartScreen.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/menus/MenuServices.h"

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
    if (!phone)
        return;
    if (AchievementsButton)
        _achievementsListener = AchievementsButton->OnClick.AddListener([this] { ShowAchievements(); });
    if (LeaderboardsButton)
        _leaderboardsListener = LeaderboardsButton->OnClick.AddListener([this] { ShowLeaderboards(); });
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
