/*
 * Fills two record lists for the start screen: past runs, which the services hand over through a
 * callback, and saved replays, which the replay library returns on the spot. Awake builds each
 * list once with its column headings, Update steps it on unscaled time so that it moves even while
 * game time stands still, and Show refills it at every opening.
 */
#include "game/menus/RecordWindows.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/platform/ReplayLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/UiContext.h"
#include "game/core/RecordFormat.h"
#include "game/menus/MenuTexts.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

// The cells follow the order of the columns built in Awake, so a change to one needs the same
// change in the other. A run at level 7 with 120 kills, no weapon and 350 money ends in "7",
// "120", "-" and "350$".
std::vector<std::string> HistoryWindow::RunCells(const Engine::RunRecord& run)
{
    return {LocalDateTime(run.EndedAtMs),
            PlayLength(run.SurvivedSeconds),
            fmt::format("{}", run.Level),
            fmt::format("{}", run.Kills),
            run.Weapon.empty() ? std::string("-") : Localize(run.Weapon),
            fmt::format("{}$", run.Money)};
}

void HistoryWindow::Awake()
{
    auto* ui = GetRuntime().GetService<Engine::UiContext>();
    if (!ui)
        return;
    using Engine::TextAlignment;
    // The headings are looked up once, here, so a change of language reaches them only when the
    // window is built again.
    _list.Build(*ui, "HistoryWindow", 45, Localize("history"),
                {{Localize("history_date"), 330.0f, TextAlignment::Left},
                 {Localize("history_time"), 190.0f, TextAlignment::Right},
                 {Localize("history_level"), 170.0f, TextAlignment::Right},
                 {Localize("history_kills"), 170.0f, TextAlignment::Right},
                 {Localize("history_weapon"), 340.0f, TextAlignment::Center},
                 {Localize("history_money"), 200.0f, TextAlignment::Right}},
                Localize("close"));
}

void HistoryWindow::OnDestroy()
{
    *_alive = false;
    _list.Destroy();
}

void HistoryWindow::Update() { _list.Step(GetTime().UnscaledDeltaTime(), GetRuntime().GetService<Engine::InputState>()); }

void HistoryWindow::Show()
{
    _list.Show();
    // The rows of the last opening go first and dots stand in for them, so old runs are not taken
    // for the answer still awaited.
    _list.SetRows({});
    _list.SetMessage("...");
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    if (!services) {
        _list.SetMessage(Localize("services_unavailable"));
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    services->QueryRunHistory([this, alive](std::optional<std::vector<Engine::RunRecord>> runs) {
        if (alive.expired())
            return;
        std::vector<RecordList::Row> rows;
        if (runs)
            for (const Engine::RunRecord& run : *runs)
                rows.push_back({RunCells(run), false});
        _list.SetRows(std::move(rows));
        // No value means the services could not answer, while an empty vector means they answered
        // with no runs; with rows to show, the dots are cleared.
        _list.SetMessage(!runs ? Localize("services_unavailable") : runs->empty() ? Localize("history_empty") : std::string());
    });
}

void ReplaysWindow::Awake()
{
    auto* ui = GetRuntime().GetService<Engine::UiContext>();
    if (!ui)
        return;
    using Engine::TextAlignment;
    _list.Build(*ui, "ReplaysWindow", 45, Localize("replays"),
                {{Localize("replays_saved"), 500.0f, TextAlignment::Left},
                 {Localize("replays_size"), 300.0f, TextAlignment::Right}},
                Localize("close"), Localize("watch"));
    _list.OnRowButton = [this](std::size_t row) { Watch(row); };
}

void ReplaysWindow::OnDestroy() { _list.Destroy(); }

void ReplaysWindow::Update() { _list.Step(GetTime().UnscaledDeltaTime(), GetRuntime().GetService<Engine::InputState>()); }

void ReplaysWindow::Show()
{
    _list.Show();
    _names.clear();
    std::vector<RecordList::Row> rows;
    if (const auto* library = GetRuntime().GetService<Engine::ReplayLibrary>()) {
        for (const Engine::SavedReplay& replay : library->List()) {
            // Names and rows grow together, so a row index from the list's button also finds the
            // replay's name in Watch.
            _names.push_back(replay.Name);
            // Rounded up to whole kilobytes: 1024 bytes show as 1 KB, 1025 bytes as 2 KB.
            const std::uint64_t kilobytes = (replay.Bytes + 1023) / 1024;
            rows.push_back({{LocalDateTime(replay.SavedAtMs), fmt::format("{} KB", kilobytes)}, true});
        }
    }
    _list.SetRows(std::move(rows));
    _list.SetMessage(_names.empty() ? Localize("replays_empty") : std::string());
}

void ReplaysWindow::Watch(std::size_t row)
{
    auto* library = GetRuntime().GetService<Engine::ReplayLibrary>();
    if (!library || row >= _names.size())
        return;
    std::string reason;
    if (library->RequestWatch(_names[row], reason))
        _list.SetMessage("...");
    else
        _list.SetMessage(Localize("replay_refused") + "\n" + reason);
}

} // namespace Zelvorin::Vostremar
