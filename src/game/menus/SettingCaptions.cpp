/*
 * Keeps the texts beside the settings' switches and sliders in line with their controls. The
 * controls and texts are held as plain pointers, so they must outlive the last Refresh, which
 * compares each control with the value last shown and rewrites a text only when they differ.
 */
#include "game/menus/SettingCaptions.h"

#include "engine/ui/Widgets.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"

#include <fmt/format.h>

#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

constexpr Engine::UiColor OnColor {0.45f, 0.88f, 0.55f, 1.0f};

} // namespace

std::string SettingCaptions::SwitchText(bool on) { return Localize(on ? "switch_on" : "switch_off"); }

std::string SettingCaptions::PercentText(int percent)
{
    // A modded table may hold a broken pattern; the number alone still says what it must.
    try {
        return fmt::format(fmt::runtime(Localize("volume_percent")), percent);
    } catch (const fmt::format_error&) {
        return fmt::format("{}%", percent);
    }
}

void SettingCaptions::AddSwitch(const Engine::Toggle& toggle, Engine::Text& state)
{
    // Neither 0 nor 1, so the first Refresh always writes the text and its colour.
    _switches.push_back({&toggle, &state, -1});
}

void SettingCaptions::AddPercent(const Engine::Slider& slider, Engine::Text& value)
{
    _percents.push_back({&slider, &value, -1});
}

void SettingCaptions::Refresh()
{
    for (SwitchCaption& caption : _switches) {
        const int on = caption.Toggle->IsOn() ? 1 : 0;
        if (on == caption.Shown)
            continue;
        caption.Shown = on;
        caption.State->Value = SwitchText(on == 1);
        caption.State->Color = on == 1 ? OnColor : MenuPalette::Dim;
    }
    for (PercentCaption& caption : _percents) {
        // Rounded before comparing, so a drag from 49.6 to 50.3 stays at 50 and formats nothing
        // anew.
        const int percent = static_cast<int>(std::lround(caption.Slider->Value()));
        if (percent == caption.Shown)
            continue;
        caption.Shown = percent;
        caption.Value->Value = PercentText(percent);
    }
}

} // namespace Zelvorin::Vostremar
