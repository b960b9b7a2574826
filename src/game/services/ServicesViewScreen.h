#pragma once

#include "engine/gameservices/GameServicesTypes.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class GameServices;
class Text;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The in-game views of the game services: when the game asks the services to show their
// leaderboards or achievements, lists them on a canvas of their own (best score of each
// leaderboard; progress and unlock of each achievement) with a button that closes the view.
class ServicesViewScreen final : public Engine::Component {
public:
    static constexpr int MaxLines = 16;

    // The list as shown (empty while no view is open); one entry per line.
    [[nodiscard]] const std::vector<std::string>& Lines() const { return _lines; }
    [[nodiscard]] Engine::ServicesView ShownView() const { return _shown; }
    // The readable line of one leaderboard's best score and of one achievement's state.
    [[nodiscard]] static std::string LeaderboardLine(const std::string& title, const Engine::LeaderboardView& view);
    [[nodiscard]] static std::string AchievementLine(const Engine::AchievementState& state);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Open(Engine::ServicesView view);
    void Close();
    void Refresh();
    void BuildCanvas();

    Engine::Canvas* _canvas = nullptr;
    Engine::Text* _title = nullptr;
    std::vector<Engine::Text*> _labels;
    std::vector<std::string> _lines;
    Engine::ServicesView _shown = Engine::ServicesView::None;
    // Set to false when this screen goes, so late replies are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Zelvorin::Vostremar
