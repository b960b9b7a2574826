#pragma once

#include "engine/gameservices/GameServicesTypes.h"
#include "game/core/OverlayScreen.h"
#include "game/core/RecordList.h"

#include <memory>
#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

// The in-game views of the game services: when the game asks the services to show their
// leaderboards or achievements, lists them over the menu (each leaderboard's best score with
// its date; each achievement's progress and unlock date), scrollable, with a button and the
// back key that close the view.
class ServicesViewScreen final : public OverlayScreen {
public:
    // The rows as shown (empty while no view is open): the cells of each row.
    [[nodiscard]] std::vector<std::vector<std::string>> Lines() const;
    [[nodiscard]] const std::string& Message() const;
    [[nodiscard]] Engine::ServicesView ShownView() const { return _shown; }
    // Visible through its fade out, so the back key that closed it closes nothing else.
    [[nodiscard]] bool IsVisible() const override { return _leaderboards.IsVisible() || _achievements.IsVisible(); }

    // The cells of one leaderboard's row (title, best score, date) and of one achievement's
    // row (title, progress, unlock date); below its count an achievement's progress comes from
    // the kills of all runs.
    [[nodiscard]] static std::vector<std::string> LeaderboardCells(const std::string& id, const Engine::LeaderboardView& view);
    [[nodiscard]] static std::vector<std::string> AchievementCells(const std::string& id,
                                                                   const Engine::AchievementState* state, int totalKills);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open(Engine::ServicesView view);
    void Close();
    void AskLeaderboards();
    void AskAchievements();
    [[nodiscard]] const RecordList& Shown() const;

    RecordList _leaderboards;
    RecordList _achievements;
    Engine::ServicesView _shown = Engine::ServicesView::None;
    // Set to false when this screen goes, so late replies are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Zelvorin::Vostremar
