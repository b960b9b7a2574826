// The look of the settings: every setting is a row of one grid, and every control says its
// state in words beside it.
#include "game/core/SceneIndex.h"
#include "game/menus/SettingCaptions.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "support/MenuRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;

std::vector<Engine::Widget*> RowsOf(Engine::LayoutGroup& column)
{
    std::vector<Engine::Widget*> rows;
    for (std::size_t i = 0; i < column.ChildCount(); ++i) {
        Engine::Widget& child = column.Child(i);
        if (child.Name.size() > 3 && child.Name.ends_with("Row"))
            rows.push_back(&child);
    }
    return rows;
}

// The control of a row: its switch, slider or choice button.
Engine::Widget* ControlOf(Engine::Widget& row)
{
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        const Engine::WidgetKind kind = row.Child(i).Kind();
        if (kind == Engine::WidgetKind::Toggle || kind == Engine::WidgetKind::Slider || kind == Engine::WidgetKind::Button)
            return &row.Child(i);
    }
    return nullptr;
}

// In every column of the window: rows of one height at one spacing, lined up with the other
// column's, and in every row its name, its state and its control side by side without
// overlapping; a switch says "On" or "Off", a slider its percent.
void ExpectOneGrid(MenuTests::MenuRig& menu, const char* canvasName)
{
    SCOPED_TRACE(canvasName);
    Engine::Canvas* canvas = menu.Ui.FindCanvas(canvasName);
    ASSERT_NE(canvas, nullptr);
    std::vector<Engine::LayoutGroup*> columns;
    canvas->Root().CollectInChildren(columns);
    std::vector<std::vector<Engine::Widget*>> grid;
    for (Engine::LayoutGroup* column : columns)
        if (column->Axis == Engine::UiAxis::Vertical && !RowsOf(*column).empty())
            grid.push_back(RowsOf(*column));
    ASSERT_EQ(grid.size(), 2u) << "two columns of settings";
    const float height = grid[0][0]->CanvasRect().Size.y;
    const float step = grid[0][0]->CanvasRect().Max().y - grid[0][1]->CanvasRect().Max().y;
    for (std::size_t c = 0; c < grid.size(); ++c) {
        for (std::size_t r = 0; r < grid[c].size(); ++r) {
            Engine::Widget& row = *grid[c][r];
            SCOPED_TRACE(row.Name);
            const Engine::UiRect rect = row.CanvasRect();
            EXPECT_NEAR(rect.Size.y, height, 0.01f);
            EXPECT_NEAR(grid[0][0]->CanvasRect().Max().y - rect.Max().y, step * static_cast<float>(r), 0.01f)
                << "row " << r << " of column " << c << " is off the grid";
            Engine::Widget* label = row.FindChild("Label");
            Engine::Widget* control = ControlOf(row);
            ASSERT_TRUE(label && control);
            float nameEnd = label->CanvasRect().Max().x;
            EXPECT_NEAR(label->CanvasRect().Min().x, rect.Min().x, 0.01f) << "names start on one line";
            if (auto* state = dynamic_cast<Engine::Text*>(row.FindChild("State"))) {
                EXPECT_LE(nameEnd, state->CanvasRect().Min().x + 0.01f);
                nameEnd = state->CanvasRect().Max().x;
                const bool isSwitch = control->Kind() == Engine::WidgetKind::Toggle;
                if (isSwitch)
                    EXPECT_TRUE(state->Value == SettingCaptions::SwitchText(true) ||
                                state->Value == SettingCaptions::SwitchText(false)) << state->Value;
                else
                    EXPECT_EQ(state->Value.back(), '%') << state->Value;
            } else {
                EXPECT_EQ(control->Kind(), Engine::WidgetKind::Button) << "a switch or a slider says its state";
            }
            // A slider's knob, three quarters of the bar's height across, reaches past either end.
            const bool slider = control->Kind() == Engine::WidgetKind::Slider;
            const float knob = slider ? control->CanvasRect().Size.y * 0.75f : 0.0f;
            EXPECT_LE(nameEnd, control->CanvasRect().Min().x - knob + 0.01f) << "name or state runs into the control";
            EXPECT_LE(control->CanvasRect().Max().x + knob, rect.Max().x + 0.01f) << "the control runs out of its row";
        }
    }
}

TEST(SettingsLayout, EverySettingIsARowOfOneGridWithItsStateInWordsBesideItsControl)
{
    MenuTests::MenuRig menu;
    menu.Ui.SetScreenSize(1280, 720);
    menu.Load(MenuScene);
    menu.Ui.ApplyLayouts();
    ExpectOneGrid(menu, "SettingsWindow");
    ExpectOneGrid(menu, "GameplayWindow");
}

} // namespace
