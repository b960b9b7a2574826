// A choice waits one frame before it listens: the press that chose the cell (a click, or A on
// a gamepad) must not be taken as the new binding. While it listens, the UI leaves every press
// to the game's input, so that a mouse button can be bound even over the window, and the
// bindings' readers (pause, the back key) stand aside until the frame after it ends.
#include "game/menus/ControlsWindow.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/ControlNames.h"
#include "game/core/GameData.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"

#include <string>

namespace Zelvorin::Vostremar {

namespace {

ControlBindings* ProfileBindings() { return GameData::Instance ? &GameData::Instance->Controls : nullptr; }

void SetCaption(Engine::Button* button, const std::string& text)
{
    if (Engine::Text* caption = button ? CaptionOf(*button) : nullptr)
        caption->Value = text;
}

} // namespace

void ControlsWindow::Show()
{
    IsShown = true;
    if (Prompt)
        Prompt->Value.clear();
    Refresh();
}

void ControlsWindow::Hide()
{
    EndChoice();
    IsShown = false;
    Refresh();
}

void ControlsWindow::Choose(ControlAction action, int slot)
{
    ControlBindings* bindings = ProfileBindings();
    if (!bindings || static_cast<int>(action) >= ControlActionCount || slot < 0 || slot >= Engine::ActionMap::SlotCount)
        return;
    _choosing = Engine::ActionMap::Place {static_cast<int>(action), slot};
    _armed = false;
    bindings->BeginCapture();
    if (auto* ui = GetRuntime().GetService<Engine::UiContext>())
        ui->SetCapturingInput(true);
    if (Prompt) {
        const bool pad = Engine::ActionMap::SlotDevice(slot) == Engine::InputDevice::Gamepad;
        Prompt->Value = Localize(pad ? "controls_press_pad" : "controls_press_key");
    }
    Refresh();
}

void ControlsWindow::ResetToDefaults()
{
    EndChoice();
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    profile->Controls.Map().ResetToDefaults();
    profile->Save();
    if (Prompt)
        Prompt->Value.clear();
    Refresh();
}

void ControlsWindow::Refresh()
{
    const ControlBindings& bindings = ControlBindings::Current();
    for (int action = 0; action < ControlActionCount; ++action)
        for (int slot = 0; slot < Engine::ActionMap::SlotCount; ++slot) {
            const bool waiting = _choosing == Engine::ActionMap::Place {action, slot};
            SetCaption(Cells[action][slot],
                       waiting ? Localize("controls_waiting") : BindingText(bindings.Map().Binding(action, slot)));
        }
}

void ControlsWindow::AfterFade()
{
    if (!_choosing)
        return;
    if (!IsShown) {
        EndChoice();
        Refresh();
        return;
    }
    if (!_armed) {
        _armed = true;
        return;
    }
    TakePress();
}

// Escape cancels; otherwise the first press of the cell's device this frame is bound.
void ControlsWindow::TakePress()
{
    const auto* input = GetRuntime().GetService<Engine::InputState>();
    ControlBindings* bindings = ProfileBindings();
    if (!input || !bindings) {
        EndChoice();
        return;
    }
    const Engine::ActionMap::Place place = *_choosing;
    if (input->KeyDown(Engine::Key::Escape)) {
        EndChoice();
        if (Prompt)
            Prompt->Value.clear();
        Refresh();
        return;
    }
    const auto pressed = Engine::FirstPressed(*input, Engine::ActionMap::SlotDevice(place.Slot), ChoosePushSquared);
    if (!pressed)
        return;
    const Engine::ActionMap::Rebound result = bindings->Map().Rebind(place.Action, place.Slot, *pressed);
    EndChoice();
    if (Prompt)
        Prompt->Value = result.SwappedWith && result.SwappedWith->Action != place.Action
                            ? LocalizeWith("controls_swapped", ActionText(static_cast<ControlAction>(result.SwappedWith->Action)))
                            : std::string();
    if (result.Accepted && GameData::Instance)
        GameData::Instance->Save();
    Refresh();
}

void ControlsWindow::EndChoice()
{
    if (!_choosing)
        return;
    _choosing.reset();
    if (ControlBindings* bindings = ProfileBindings())
        bindings->EndCapture(GetTime().FrameCount());
    if (auto* ui = GetRuntime().GetService<Engine::UiContext>())
        ui->SetCapturingInput(false);
}

} // namespace Zelvorin::Vostremar
