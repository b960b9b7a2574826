#include "game/player/ControlsHint.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/FadingScreen.h"

namespace Zelvorin::Vostremar {

std::array<std::string, ControlsHint::LineCount> ControlsHint::Lines(ControlsDevice device)
{
    switch (device) {
    case ControlsDevice::Gamepad:
        return {"Move: left stick", "Aim: right stick", "Fire: push the right stick", "Pause: Start"};
    case ControlsDevice::Touch:
        return {"Move: left stick", "Aim: right stick", "Fire: push the right stick", "Pause: the II button"};
    case ControlsDevice::KeyboardAndMouse:
        break;
    }
    return {"Move: W A S D or the arrow keys", "Aim: the mouse", "Fire: hold the left button", "Pause: Esc"};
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
