/*
 * Words the controls hint for the device in use and fades its panel. Explain takes four texts from
 * Lines and writes them to the bound widgets; Lines starts from the device's fixed wording and
 * swaps in the current bindings where they differ from the defaults. Update moves the alpha toward
 * IsShown each frame and switches the canvas off once it has faded. Bind must come before Explain,
 * which remembers the device even when there are no widgets to write to.
 */
#include "game/player/ControlsHint.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/ControlNames.h"
#include "game/core/FadingScreen.h"

#include <initializer_list>

namespace Zelvorin::Vostremar {

namespace {

using Engine::ActionMap;
using Engine::InputDevice;

// Compares just the device's own run of slots, so a control moved on the gamepad leaves the
// keyboard's wording alone.
bool AllDefault(const ActionMap& map, std::initializer_list<ControlAction> actions, InputDevice device)
{
    const int first = ActionMap::FirstSlot(device);
    for (const ControlAction action : actions)
        for (int slot = first; slot < first + ActionMap::SlotsPerDevice; ++slot)
            if (map.Binding(static_cast<int>(action), slot) != map.DefaultBinding(static_cast<int>(action), slot))
                return false;
    return true;
}

// Every control bound to the action on the device ("Space / F").
std::string Controls(const ActionMap& map, ControlAction action, InputDevice device)
{
    std::string text;
    const int first = ActionMap::FirstSlot(device);
    for (int slot = first; slot < first + ActionMap::SlotsPerDevice; ++slot) {
        const Engine::InputBinding binding = map.Binding(static_cast<int>(action), slot);
        // Empty slots are skipped, so a single bound control stands without a separator whichever
        // slot it is in.
        if (binding.IsNone())
            continue;
        text += (text.empty() ? "" : " / ") + BindingText(binding);
    }
    // With nothing bound, the text of an empty binding stands in, so the line is not left with a
    // gap.
    return text.empty() ? BindingText({}) : text;
}

// The main binding of each movement direction, in the order of W A S D.
std::string MovementControls(const ActionMap& map, InputDevice device)
{
    std::string text;
    for (const ControlAction action : {ControlAction::MoveUp, ControlAction::MoveLeft, ControlAction::MoveDown, ControlAction::MoveRight})
        text += (text.empty() ? "" : ", ") + BindingText(map.Binding(static_cast<int>(action), ActionMap::FirstSlot(device)));
    return text;
}

} // namespace

// A line whose controls the player has not moved keeps its hand-written wording; a moved one
// names what is bound now.
std::array<std::string, ControlsHint::LineCount> ControlsHint::Lines(ControlsDevice device, const ControlBindings& bindings)
{
    const ActionMap& map = bindings.Map();
    const bool pad = device == ControlsDevice::Gamepad;
    std::array<std::string, LineCount> lines;
    switch (device) {
    case ControlsDevice::Gamepad:
        lines = {Localization::Localize("hint_move_stick"), Localization::Localize("hint_aim_stick"),
                 Localization::Localize("hint_fire_stick"), Localization::Localize("hint_pause_start")};
        break;
    case ControlsDevice::Touch:
        // Returns at once because the checks below would otherwise compare the keyboard's bindings
        // and could put keys into the touch lines.
        return {Localization::Localize("hint_move_stick"), Localization::Localize("hint_aim_stick"),
                Localization::Localize("hint_fire_stick"), Localization::Localize("hint_pause_button")};
    case ControlsDevice::KeyboardAndMouse:
        lines = {Localization::Localize("hint_move_keys"), Localization::Localize("hint_aim_mouse"),
                 Localization::Localize("hint_fire_mouse"), Localization::Localize("hint_pause_esc")};
        break;
    }
    const InputDevice on = pad ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
    using enum ControlAction;
    // One moved direction is enough to replace the whole line, which then names all four.
    if (!AllDefault(map, {MoveUp, MoveDown, MoveLeft, MoveRight}, on))
        lines[0] = LocalizeWith("hint_move_bound", MovementControls(map, on));
    if (!AllDefault(map, {Fire}, on))
        lines[2] = LocalizeWith("hint_fire_bound", Controls(map, Fire, on));
    if (!AllDefault(map, {Pause}, on))
        lines[3] = LocalizeWith("hint_pause_bound", Controls(map, Pause, on));
    return lines;
}

void ControlsHint::Bind(Engine::Canvas& canvas, Engine::CanvasGroup& group, std::array<Engine::Text*, LineCount> lines)
{
    _canvas = &canvas;
    _group = &group;
    _lines = lines;
    // Starts invisible, so the first showing fades in instead of popping up.
    _group->SetAlpha(0.0f);
}

void ControlsHint::Explain(ControlsDevice device)
{
    // The stored device starts at -1, which matches no device, so the first call gets past this
    // test.
    if (static_cast<int>(device) == _device)
        return;
    _device = static_cast<int>(device);
    const auto lines = Lines(device);
    for (std::size_t i = 0; i < LineCount; ++i)
        if (_lines[i])
            _lines[i]->Value = lines[i];
}

float ControlsHint::Alpha() const { return _group ? _group->Alpha() : 0.0f; }

void ControlsHint::Update()
{
    // The alpha is stepped before the canvas is judged by it, so the canvas comes on in the same
    // frame in which the fade rises above the threshold.
    if (_group)
        _group->SetAlpha(StepOverlayFade(_group->Alpha(), IsShown, GetTime().UnscaledDeltaTime()));
    // Compared with a small threshold rather than zero, so a tiny remainder of the fade still
    // counts as hidden.
    if (_canvas)
        _canvas->Enabled = Alpha() > FloatEpsilon::Value;
}

void ControlsHint::Awake() { EcsInjector::AddInjection(this); }

void ControlsHint::OnDestroy()
{
    // Pairs with the registration in Awake, so the injector is not left with a pointer to a
    // destroyed hint.
    EcsInjector::RemoveInjection(this);
    if (_canvas)
        _canvas->Destroy();
    // The widgets belong to the canvas just destroyed, so their pointers are dropped with it;
    // Alpha then gives 0.
    _canvas = nullptr;
    _group = nullptr;
    _lines = {};
}

} // namespace Zelvorin::Vostremar
