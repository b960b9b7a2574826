#pragma once

#include "engine/gameservices/GameServicesTypes.h"
#include "game/core/OverlayScreen.h"
#include "game/core/RecordList.h"

#include <memory>
#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

// The run history from the start screen: the last runs kept by the services (date, time
// survived, level, kills, weapon, money), newest first, read afresh each time it opens.
class HistoryWindow final : public OverlayScreen {
public:
    void Show();
    void Hide() { _list.Hide(); }
    [[nodiscard]] bool IsShown() const { return _list.IsShown(); }
    [[nodiscard]] bool IsVisible() const override { return _list.IsVisible(); }
    [[nodiscard]] const RecordList& List() const { return _list; }

    // The cells of one run's row, as the list shows it.
    [[nodiscard]] static std::vector<std::string> RunCells(const Engine::RunRecord& run);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    RecordList _list;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The saved replays from the start screen, newest first, each with a button to watch it. A
// replay this game cannot play exactly (damaged, of other content or an older layout) is
// refused with the reason on the list, and nothing else happens.
class ReplaysWindow final : public OverlayScreen {
public:
    void Show();
    void Hide() { _list.Hide(); }
    [[nodiscard]] bool IsVisible() const override { return _list.IsVisible(); }
    [[nodiscard]] const RecordList& List() const { return _list; }
    // Asks to watch the listed replay at this row.
    void Watch(std::size_t row);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    RecordList _list;
    std::vector<std::string> _names; // the file of each row
};

} // namespace Zelvorin::Vostremar
