#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Spells out the state of a window's controls beside them: "On" or "Off" (in the player's
// language) for every switch and the percent of every volume slider, so no setting has to be
// read from a colour alone. The texts follow the controls in every frame, and are only
// rewritten when a control changed.
class SettingCaptions final : public Engine::Component {
public:
    // The controls and texts belong to the window's canvas and must outlive this component.
    void AddSwitch(const Engine::Toggle& toggle, Engine::Text& state);
    void AddPercent(const Engine::Slider& slider, Engine::Text& value);
    // Brings every text up to its control now.
    void Refresh();

    // "On" / "Off" and the percent as the player's language writes them ("80%", "80 %").
    [[nodiscard]] static std::string SwitchText(bool on);
    [[nodiscard]] static std::string PercentText(int percent);

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    struct SwitchCaption {
        const Engine::Toggle* Toggle;
        Engine::Text* State;
        int Shown; // -1 until first written, then 0 or 1
    };
    struct PercentCaption {
        const Engine::Slider* Slider;
        Engine::Text* Value;
        int Shown; // the percent written last, -1 until then
    };

    std::vector<SwitchCaption> _switches;
    std::vector<PercentCaption> _percents;
};

} // namespace Zelvorin::Vostremar
