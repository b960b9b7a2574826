#include "game/menus/RecordWindows.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/UiContext.h"
#include "game/core/RecordFormat.h"
#include "game/menus/MenuTexts.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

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
        _list.SetMessage(!runs ? Localize("services_unavailable") : runs->empty() ? Localize("history_empty") : std::string());
    });
}

} // namespace Zelvorin::Vostremar
