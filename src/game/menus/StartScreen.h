#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

// The start screen's two game-services buttons: shown and connected only on a phone, hidden
// (and left unconnected) elsewhere. Decided once, when the scene starts.
class StartScreen final : public Engine::Component {
public:
    Engine::Button* AchievementsButton = nullptr;
    Engine::Button* LeaderboardsButton = nullptr;

    // Sign in (allowed to prompt), then open the service's view at once.
    void ShowAchievements();
    void ShowLeaderboards();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::UiListenerId _achievementsListener = 0;
    Engine::UiListenerId _leaderboardsListener = 0;
};

} // namespace Zelvorin::Vostremar
