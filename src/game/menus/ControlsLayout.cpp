// The controls window on the 1920 x 1080 reference canvas: a header row, one row per action
// (its name, then two keyboard and mouse cells and two gamepad cells), the prompt line, and
// the reset and close buttons at the bottom.
#include "game/menus/ControlsWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/ControlNames.h"
#include "game/core/GameIcons.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"

#include <string>

namespace Zelvorin::Vostremar {

namespace {

constexpr float NameWidth = 520.0f;
constexpr float CellWidth = 290.0f;
constexpr float CellGap = 12.0f;
constexpr float DeviceGap = 36.0f; // between the keyboard pair and the gamepad pair
constexpr float RowHeight = 64.0f;
constexpr float RowGap = 10.0f;
// Heights count upwards from the panel's top edge, so places further down are more negative.
constexpr float TopOfRows = -230.0f;
// 520 + 1160 + 24 + 36 = 1740: the gap inside a pair counts twice, the one between the devices
// once.
constexpr float RowsWidth = NameWidth + 4.0f * CellWidth + 2.0f * CellGap + DeviceGap;

// The left edge of a slot's cell, from the left edge of the rows.
float CellLeft(int slot)
{
    // With two slots per device the cells start at 520, 822, 1148 and 1450; the last ends at 1740,
    // which is exactly RowsWidth. A pair step is 628 (two cells, their gap and the device gap), a
    // step inside a pair 302.
    const int pair = slot / Engine::ActionMap::SlotsPerDevice;
    const int inPair = slot % Engine::ActionMap::SlotsPerDevice;
    return NameWidth + static_cast<float>(pair) * (2.0f * CellWidth + CellGap + DeviceGap) +
           static_cast<float>(inPair) * (CellWidth + CellGap);
}

// Places a widget by its top-left corner, measured from the top-left corner of the rows.
void PlaceInRows(Engine::Widget& widget, float left, float top, glm::vec2 size)
{
    // The anchor is the middle of the panel's top edge, hence the shift by half the width: left 0
    // lands at -870, left 1740 at 870.
    Place(widget, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {left - 0.5f * RowsWidth, top}, size);
}

void AddHeader(Engine::Image& panel)
{
    // The headings start at -160 and are 56 high, so they end 14 above the first row.
    const float top = TopOfRows + 70.0f;
    const glm::vec2 pairSize {2.0f * CellWidth + CellGap, 56.0f};
    Engine::Text& action = AddLabel(panel, "ActionHeading", Localize("controls_action"), 38.0f, Engine::TextAlignment::Left);
    PlaceInRows(action, 0.0f, top, {NameWidth, 56.0f});
    Engine::Text& keyboard = AddLabel(panel, "KeyboardHeading", Localize("controls_keyboard"), 38.0f);
    PlaceInRows(keyboard, CellLeft(0), top, pairSize);
    Engine::Text& pad = AddLabel(panel, "GamepadHeading", Localize("controls_gamepad"), 38.0f);
    PlaceInRows(pad, CellLeft(Engine::ActionMap::SlotsPerDevice), top, pairSize);
    for (Engine::Text* heading : {&action, &keyboard, &pad})
        heading->Color = MenuPalette::Dim;
}

void AddRow(Engine::SceneObject& object, Engine::Image& panel, ControlsWindow& window, ControlAction action)
{
    const int index = static_cast<int>(action);
    // Rows are 74 apart: action 0 starts at -230, action 1 at -304.
    const float top = TopOfRows - static_cast<float>(index) * (RowHeight + RowGap);
    const std::string name = ControlBindings::Name(action);
    Engine::Text& label = AddLabel(panel, name + "Label", ActionText(action), 36.0f, Engine::TextAlignment::Left);
    PlaceInRows(label, 0.0f, top, {NameWidth, RowHeight});
    for (int slot = 0; slot < Engine::ActionMap::SlotCount; ++slot) {
        const bool pad = Engine::ActionMap::SlotDevice(slot) == Engine::InputDevice::Gamepad;
        // The caption stays empty here; the window's Refresh writes the binding into it through
        // Cells.
        Engine::Button& cell = AddButton(panel, name + "Binding" + std::to_string(slot), "",
                                         pad ? MenuPalette::Card : MenuPalette::Neutral, {CellWidth, RowHeight}, 28.0f);
        PlaceInRows(cell, CellLeft(slot), top, {CellWidth, RowHeight});
        window.Cells[index][slot] = &cell;
        // The action and slot are captured by value because they end with this call, while the
        // window is held by reference and must outlive the button's action.
        object.AddComponent<ButtonAction>().Bind(&cell, [&window, action, slot] { window.Choose(action, slot); });
    }
}

} // namespace

ControlsWindow& BuildControlsWindow(ControlsWindow& window, Engine::SceneObject& object, Engine::Image& panel)
{
    AddHeader(panel);
    for (int action = 0; action < ControlActionCount; ++action)
        AddRow(object, panel, window, static_cast<ControlAction>(action));

    // This includes the gap after the last row, so the prompt starts 16 below that row, and it
    // moves down as actions are added.
    const float belowRows = TopOfRows - static_cast<float>(ControlActionCount) * (RowHeight + RowGap);
    Engine::Text& prompt = AddLabel(panel, "Prompt", "", 38.0f);
    prompt.Color = MenuPalette::Accent;
    PlaceInRows(prompt, 0.0f, belowRows - 6.0f, {RowsWidth, 60.0f});
    window.Prompt = &prompt;

    const glm::vec2 resetSize {600.0f, 100.0f};
    const glm::vec2 closeSize {420.0f, 100.0f};
    Engine::Button& reset = AddButton(panel, "ResetControlsButton", Localize("controls_reset"), MenuPalette::Neutral, resetSize, 38.0f);
    // Reset hangs by its bottom right corner and close by its bottom left, 16 to either side of
    // the centre line: they span -616 to -16 and 16 to 436.
    Place(reset, {0.5f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 44.0f}, resetSize);
    Engine::Button& close = AddButton(panel, "CloseControlsButton", Localize("close"), MenuPalette::Neutral, closeSize);
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {16.0f, 44.0f}, closeSize);
    (void)AddButtonIcon(reset, "menu_reset");
    (void)AddButtonIcon(close, "menu_close");
    object.AddComponent<ButtonAction>().Bind(&reset, [&window] { window.ResetToDefaults(); });
    object.AddComponent<ButtonAction>().Bind(&close, [&window] { window.Hide(); });
    return window;
}

} // namespace Zelvorin::Vostremar
