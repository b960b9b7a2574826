#include "game/player/ControlsHint.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/FadingScreen.h"

namespace Zelvorin::Vostremar {

std::array<std::string, ControlsHint::LineCount> ControlsHint::Lines(ControlsDevice device)
{
    using Localization = Zelvorin::Localization;
    switch (device) {
    case ControlsDevice::Gamepad:
        return {Localization::Localize("hint_move_stick"), Localization::Localize("hint_aim_stick"),
                Localization::Localize("hint_fire_stick"), Localization::Localize("hint_pause_start")};
    case ControlsDevice::Touch:
        return {Localization::Localize("hint_move_stick"), Localization::Localize("hint_aim_stick"),
                Localization::Localize("hint_fire_stick"), Localization::Localize("hint_pause_button")};
    case ControlsDevice::KeyboardAndMouse:
        break;
    }
    return {Localization::Localize("hint_move_keys"), Localization::Localize("hint_aim_mouse"),
            Localization::Localize("hint_fire_mouse"), Localization::Localize("hint_pause_esc")};
}

void ControlsHint::Bind(Engine::Canvas& canvas, Engine::CanvasGroup& group, std::array<Engine::Text*, LineCount> lines)
{
    _canvas = &canvas;
    _group = &group;
    _lines = lines;
    _group->SetAlpha(0.0f);
}

void ControlsHint::Explain(ControlsDevice device)
{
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
    if (_group)
        _group->SetAlpha(StepOverlayFade(_group->Alpha(), IsShown, GetTime().UnscaledDeltaTime()));
    if (_canvas)
        _canvas->Enabled = Alpha() > FloatEpsilon::Value;
}

void ControlsHint::Awake() { EcsInjector::AddInjection(this); }

void ControlsHint::OnDestroy()
{
    EcsInjector::RemoveInjection(this);
    if (_canvas)
        _canvas->Destroy();
    _canvas = nullptr;
    _group = nullptr;
    _lines = {};
}

} // namespace Zelvorin::Vostremar
