// The service's own views are stood in for by one plain list: the leaderboards show the best
// score of each of the game's boards, the achievements their progress. Replies come back
// between frames; a reply that arrives after the screen is gone, or after another view was
// opened, is dropped.
#include "game/services/ServicesViewScreen.h"

#include "engine/gameservices/GameServices.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/GPGSIds.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

const std::array<std::pair<const char*, const char*>, 8> LeaderboardTitles = {{
    {"Max level", GPGSIds::leaderboard_max_level},
    {"Runs played", GPGSIds::leaderboard_sessions_count},
    {"Experience in a run", GPGSIds::leaderboard_session_experience},
    {"Kills in a run", GPGSIds::leaderboard_session_kills},
    {"Longest run (s)", GPGSIds::leaderboard_session_time},
    {"Money in a run", GPGSIds::leaderboard_session_money},
    {"Total kills", GPGSIds::leaderboard_total_kills},
    {"Total time (s)", GPGSIds::leaderboard_total_time},
}};

const std::array<std::pair<const char*, const char*>, 5> AchievementTitles = {{
    {GPGSIds::achievement_kill_100_enemies, "Kill 100 enemies"},
    {GPGSIds::achievement_kill_1000_enemies, "Kill 1,000 enemies"},
    {GPGSIds::achievement_kill_10000_enemies, "Kill 10,000 enemies"},
    {GPGSIds::achievement_kill_100000_enemies, "Kill 100,000 enemies"},
    {GPGSIds::achievement_kill_1000000_enemies, "Kill 1,000,000 enemies"},
}};

std::string AchievementTitle(const std::string& id)
{
    for (const auto& [key, title] : AchievementTitles)
        if (id == key)
            return title;
    return id;
}

} // namespace

std::string ServicesViewScreen::LeaderboardLine(const std::string& title, const Engine::LeaderboardView& view)
{
    return view.Best ? fmt::format("{}: {}", title, view.Best->Score) : fmt::format("{}: -", title);
}

std::string ServicesViewScreen::AchievementLine(const Engine::AchievementState& state)
{
    const std::string title = AchievementTitle(state.AchievementId);
    if (state.UnlockedAtMs)
        return fmt::format("{}: unlocked", title);
    return fmt::format("{}: {:.0f} %", title, state.ProgressPercent);
}

void ServicesViewScreen::Awake() { BuildCanvas(); }

void ServicesViewScreen::OnDestroy()
{
    *_alive = false;
    if (_canvas)
        _canvas->Destroy();
    _canvas = nullptr;
}

void ServicesViewScreen::BuildCanvas()
{
    auto* ui = GetRuntime().GetService<Engine::UiContext>();
    if (!ui)
        return;
    _canvas = &ui->CreateCanvas("ServicesView", 50);
    _canvas->Enabled = false;
    Engine::Widget& root = _canvas->Root();
    auto& panel = root.AddChild<Engine::Image>("Panel");
    panel.SizeDelta = {720.0f, 620.0f};
    panel.Color = {0.08f, 0.09f, 0.12f, 0.92f};
    panel.CornerRadius = 18.0f;
    panel.Shadow = true;
    panel.RaycastTarget = true;
    _title = &panel.AddChild<Engine::Text>("Title");
    _title->AnchorMin = _title->AnchorMax = {0.5f, 1.0f};
    _title->SizeDelta = {680.0f, 48.0f};
    _title->AnchoredPosition = {0.0f, -40.0f};
    _title->FontSize = 36.0f;
    for (int i = 0; i < MaxLines; ++i) {
        auto& label = panel.AddChild<Engine::Text>(fmt::format("Line{}", i));
        label.AnchorMin = label.AnchorMax = {0.5f, 1.0f};
        label.SizeDelta = {640.0f, 30.0f};
        label.AnchoredPosition = {0.0f, -96.0f - 30.0f * static_cast<float>(i)};
        label.FontSize = 24.0f;
        label.Alignment = Engine::TextAlignment::Left;
        _labels.push_back(&label);
    }
    auto& close = panel.AddChild<Engine::Button>("Close");
    close.AnchorMin = close.AnchorMax = {0.5f, 0.0f};
    close.SizeDelta = {220.0f, 56.0f};
    close.AnchoredPosition = {0.0f, 48.0f};
    auto& caption = close.AddChild<Engine::Text>("Caption");
    caption.Value = "Close";
    caption.SizeDelta = close.SizeDelta;
    (void)close.OnClick.AddListener([this] {
        if (auto* services = GetRuntime().GetService<Engine::GameServices>())
            services->CloseView();
        Close();
    });
}

void ServicesViewScreen::Update()
{
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    const Engine::ServicesView requested = services ? services->RequestedView() : Engine::ServicesView::None;
    if (requested == _shown)
        return;
    if (requested == Engine::ServicesView::None)
        Close();
    else
        Open(requested);
}

void ServicesViewScreen::Open(Engine::ServicesView view)
{
    _shown = view;
    _lines.clear();
    if (_canvas)
        _canvas->Enabled = true;
    if (_title)
        _title->Value = view == Engine::ServicesView::Leaderboards ? "Leaderboards" : "Achievements";
    Refresh();
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    if (!services)
        return;
    std::weak_ptr<bool> alive = _alive;
    if (view == Engine::ServicesView::Leaderboards) {
        _lines.assign(LeaderboardTitles.size(), "");
        for (std::size_t i = 0; i < LeaderboardTitles.size(); ++i) {
            const char* title = LeaderboardTitles[i].first; // a plain name: a lambda may capture it
            const char* id = LeaderboardTitles[i].second;
            _lines[i] = fmt::format("{}: ...", title);
            services->QueryLeaderboard(id, 1, [this, alive, i, title](std::optional<Engine::LeaderboardView> board) {
                if (alive.expired() || _shown != Engine::ServicesView::Leaderboards)
                    return;
                _lines[i] = board ? LeaderboardLine(title, *board) : fmt::format("{}: unavailable", title);
                Refresh();
            });
        }
    } else {
        services->QueryAchievements([this, alive](std::optional<std::vector<Engine::AchievementState>> states) {
            if (alive.expired() || _shown != Engine::ServicesView::Achievements)
                return;
            _lines.clear();
            if (!states)
                _lines.push_back("Achievements are unavailable");
            else if (states->empty())
                _lines.push_back("No achievement yet: kill 100 enemies");
            else
                for (const Engine::AchievementState& state : *states)
                    _lines.push_back(AchievementLine(state));
            Refresh();
        });
    }
    Refresh();
}

void ServicesViewScreen::Close()
{
    _shown = Engine::ServicesView::None;
    _lines.clear();
    if (_canvas)
        _canvas->Enabled = false;
    Refresh();
}

void ServicesViewScreen::Refresh()
{
    for (std::size_t i = 0; i < _labels.size(); ++i)
        _labels[i]->Value = i < _lines.size() ? _lines[i] : std::string();
}

} // namespace Zelvorin::Vostremar
