// The service's own views are stood in for by two lists: the leaderboards show the best score
// of each of the game's boards with the date it was made, the achievements every one of the
// five with its progress and the date it was unlocked. Replies come back between frames; a
// reply that arrives after the screen is gone, or after another view was opened, is dropped.
#include "game/services/ServicesViewScreen.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/UiContext.h"
#include "foundation/Localization/Localization.h"
#include "game/core/GPGSIds.h"
#include "game/core/GameData.h"
#include "game/core/RecordFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

// One leaderboard row: the service's identifier, the localization key of its title and how its
// score is written.
struct Board {
    const char* Id;
    const char* TitleKey;
    bool Seconds; // the score is a length of play
};

// The order here is the order in which the boards are queried. AskLeaderboards also uses the
// array's size to tell when every answer is in.
constexpr std::array<Board, 8> Boards = {{
    {GPGSIds::leaderboard_max_level, "board_max_level", false},
    {GPGSIds::leaderboard_sessions_count, "board_sessions_count", false},
    {GPGSIds::leaderboard_session_experience, "board_session_experience", false},
    {GPGSIds::leaderboard_session_kills, "board_session_kills", false},
    {GPGSIds::leaderboard_session_time, "board_session_time", true},
    {GPGSIds::leaderboard_session_money, "board_session_money", false},
    {GPGSIds::leaderboard_total_kills, "board_total_kills", false},
    {GPGSIds::leaderboard_total_time, "board_total_time", true},
}};

// One achievement row; RequiredKills is the divisor for the progress worked out from the profile's
// kills.
struct Achievement {
    const char* Id;
    const char* TitleKey;
    double RequiredKills;
};

// The kill counts repeat those of the achievement classes in GooglePlayServicesAchievement.h and
// have to change together with them, or the progress shown here will not fit the moment of
// unlocking.
constexpr std::array<Achievement, 5> Achievements = {{
    {GPGSIds::achievement_kill_100_enemies, "achievement_kill_100", 100.0},
    {GPGSIds::achievement_kill_1000_enemies, "achievement_kill_1000", 1000.0},
    {GPGSIds::achievement_kill_10000_enemies, "achievement_kill_10000", 10000.0},
    {GPGSIds::achievement_kill_100000_enemies, "achievement_kill_100000", 100000.0},
    {GPGSIds::achievement_kill_1000000_enemies, "achievement_kill_1000000", 1000000.0},
}};

// Returns null for an identifier that is not in the table; the caller then shows the bare
// identifier and a plain number.
const Board* FindBoard(const std::string& id)
{
    for (const Board& board : Boards)
        if (id == board.Id)
            return &board;
    return nullptr;
}

std::string Text(const char* key) { return Localization::Localize(key); }

// Rows to show while answers are on their way. They have three cells, like the columns built in
// Awake, with the dots in the middle one.
std::vector<RecordList::Row> PendingRows(std::size_t count)
{
    return std::vector<RecordList::Row>(count, RecordList::Row {{"", "...", ""}, false});
}

} // namespace

// Gives title, best score and date. A board without a score shows "-" in both other cells, which
// is also how a failed query appears, since AskLeaderboards passes an empty view for it.
std::vector<std::string> ServicesViewScreen::LeaderboardCells(const std::string& id, const Engine::LeaderboardView& view)
{
    const Board* board = FindBoard(id);
    std::string title = board ? Text(board->TitleKey) : id;
    if (!view.Best)
        return {std::move(title), "-", "-"};
    const std::int64_t score = view.Best->Score;
    // Boards marked Seconds are written as a length of play, the others as a whole number.
    std::string value = board && board->Seconds ? PlayLength(static_cast<double>(score)) : fmt::format("{}", score);
    return {std::move(title), std::move(value), LocalDateTime(view.Best->SubmittedAtMs)};
}

// Gives title, progress and unlock date. The progress is the larger of what the service reports
// and what the profile's kills imply, so 250 kills towards 1000 show "25%" even if the service has
// reported nothing. `state` may be null.
std::vector<std::string> ServicesViewScreen::AchievementCells(const std::string& id, const Engine::AchievementState* state,
                                                             int totalKills)
{
    std::string title = id;
    // A progress that is not finite counts as 0, because NaN would pass through the clamp below
    // into the text.
    double percent = state && std::isfinite(state->ProgressPercent) ? state->ProgressPercent : 0.0;
    for (const Achievement& achievement : Achievements) {
        if (id != achievement.Id)
            continue;
        title = Text(achievement.TitleKey);
        // The game reports an achievement only once it is reached; on the way there the
        // profile's kills tell how far along the player is.
        if (!(state && state->UnlockedAtMs))
            percent = std::max(percent, std::min(99.0, 100.0 * std::max(totalKills, 0) / achievement.RequiredKills));
    }
    std::string date = state && state->UnlockedAtMs ? LocalDateTime(*state->UnlockedAtMs) : std::string("-");
    // Rounded down because plain formatting would turn 99.6 into "100%". The clamp matters as
    // well: the game reports score * 100 / count, so 250 kills on the achievement for 100 can come
    // back as 250 percent.
    return {std::move(title), fmt::format("{:.0f}%", std::floor(std::clamp(percent, 0.0, 100.0))), std::move(date)};
}

// Builds both lists once, and none without a UI context. Headings are localized here, while row
// titles are looked up again whenever cells are made.
void ServicesViewScreen::Awake()
{
    auto* ui = GetRuntime().GetService<Engine::UiContext>();
    if (!ui)
        return;
    // The service's own request has to be withdrawn too. Update compares it with _shown, so a
    // request left standing would open the view again on the next frame.
    auto closeView = [this] {
        if (auto* services = GetRuntime().GetService<Engine::GameServices>())
            services->CloseView();
        Close();
    };
    _leaderboards.Build(*ui, "LeaderboardsView", 50, Text("leaderboards"),
                        {{Text("services_board"), 720.0f, Engine::TextAlignment::Left},
                         {Text("services_best"), 280.0f, Engine::TextAlignment::Right},
                         {Text("services_date"), 400.0f, Engine::TextAlignment::Right}},
                        Text("close"));
    _achievements.Build(*ui, "AchievementsView", 50, Text("achievements"),
                        {{Text("services_achievement"), 720.0f, Engine::TextAlignment::Left},
                         {Text("services_progress"), 280.0f, Engine::TextAlignment::Right},
                         {Text("services_unlocked"), 400.0f, Engine::TextAlignment::Right}},
                        Text("close"));
    // Both lists can share one handler because Close hides the two of them.
    _leaderboards.OnClose = closeView;
    _achievements.OnClose = closeView;
}

void ServicesViewScreen::OnDestroy()
{
    *_alive = false;
    _leaderboards.Destroy();
    _achievements.Destroy();
}

// Steps both lists, then follows the view the service asks for. Without a service the request
// counts as None, so an open view is closed.
void ServicesViewScreen::Update()
{
    const auto* input = GetRuntime().GetService<Engine::InputState>();
    const float dt = GetTime().UnscaledDeltaTime();
    _leaderboards.Step(dt, input);
    _achievements.Step(dt, input);
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    const Engine::ServicesView requested = services ? services->RequestedView() : Engine::ServicesView::None;
    // Acts only on a change; opening on every frame would send the queries again each time.
    if (requested == _shown)
        return;
    if (requested == Engine::ServicesView::None)
        Close();
    else
        Open(requested);
}

// Copies the cells of the rows on show. The early return is needed because Shown falls back to the
// leaderboards when no view is open.
std::vector<std::vector<std::string>> ServicesViewScreen::Lines() const
{
    std::vector<std::vector<std::string>> lines;
    if (_shown == Engine::ServicesView::None)
        return lines;
    for (const RecordList::Row& row : Shown().Rows())
        lines.push_back(row.Cells);
    return lines;
}

// With no view open this is the leaderboards' message, by the same fallback.
const std::string& ServicesViewScreen::Message() const { return Shown().Message(); }

const RecordList& ServicesViewScreen::Shown() const
{
    return _shown == Engine::ServicesView::Achievements ? _achievements : _leaderboards;
}

// Closes first so that switching views never leaves both lists visible. _shown is set before the
// queries go out because their replies are checked against it.
void ServicesViewScreen::Open(Engine::ServicesView view)
{
    Close();
    _shown = view;
    if (view == Engine::ServicesView::Leaderboards) {
        _leaderboards.Show();
        AskLeaderboards();
    } else {
        _achievements.Show();
        AskAchievements();
    }
}

// Shows placeholders at once and replaces them when all boards have answered. The callbacks of one
// call share one row vector, and each call makes a new one, so replies to an earlier opening are
// not counted among these.
void ServicesViewScreen::AskLeaderboards()
{
    // Clears a failure message left from an earlier opening.
    _leaderboards.SetMessage({});
    _leaderboards.SetRows(PendingRows(Boards.size()));
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    if (!services) {
        _leaderboards.SetMessage(Text("services_unavailable"));
        return;
    }
    // The boards answer one by one, in order; the list is shown once the last one is in.
    auto rows = std::make_shared<std::vector<RecordList::Row>>();
    std::weak_ptr<bool> alive = _alive;
    for (const Board& board : Boards) {
        services->QueryLeaderboard(board.Id, 1, [this, alive, rows, id = std::string(board.Id)](
                                                    std::optional<Engine::LeaderboardView> answer) {
            if (alive.expired() || _shown != Engine::ServicesView::Leaderboards)
                return;
            // A failed query still adds a row below. Without it the count would never reach the
            // number of boards and the placeholders would stay.
            if (!answer)
                _leaderboards.SetMessage(Text("services_unavailable"));
            rows->push_back({LeaderboardCells(id, answer.value_or(Engine::LeaderboardView {})), false});
            if (rows->size() == Boards.size())
                _leaderboards.SetRows(std::move(*rows));
        });
    }
}

// One query covers all achievements, so the rows are built and replaced in a single reply.
void ServicesViewScreen::AskAchievements()
{
    _achievements.SetMessage({});
    _achievements.SetRows(PendingRows(Achievements.size()));
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    if (!services) {
        _achievements.SetMessage(Text("services_unavailable"));
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    services->QueryAchievements([this, alive](std::optional<std::vector<Engine::AchievementState>> states) {
        if (alive.expired() || _shown != Engine::ServicesView::Achievements)
            return;
        // The rows are built even after a failure, with progress taken from the profile's kills
        // alone.
        if (!states)
            _achievements.SetMessage(Text("services_unavailable"));
        std::vector<RecordList::Row> rows;
        const int totalKills = GameData::Instance ? GameData::Instance->TotalKills : 0;
        for (const Achievement& achievement : Achievements) {
            // Stays null for an achievement the service did not list; AchievementCells then relies
            // on the kills.
            const Engine::AchievementState* state = nullptr;
            if (states)
                for (const Engine::AchievementState& reported : *states)
                    if (reported.AchievementId == achievement.Id)
                        state = &reported;
            rows.push_back({AchievementCells(achievement.Id, state, totalKills), false});
        }
        _achievements.SetRows(std::move(rows));
    });
}

// Resets only this screen and leaves the service's request alone. Update calls it when that
// request is already None, and the close handler withdraws the request first.
void ServicesViewScreen::Close()
{
    _shown = Engine::ServicesView::None;
    _leaderboards.Hide();
    _achievements.Hide();
}

} // namespace Zelvorin::Vostremar
