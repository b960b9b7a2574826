#pragma once

#include "engine/ui/UiTypes.h"
#include "foundation/Bridge/MonoProvider.h"

#include <functional>
#include <utility>

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

// A menu button's click bound to OnClick (after the menu click sound) while the component is
// enabled. Value is the button
// the component stands for, set when the screen is authored. (The session screens' ButtonProvider
// does the same; the two menu buttons can derive from it once both live on one branch.)
class MenuButton : public AuthoredComponent {
public:
    Engine::Button* Value = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClick() = 0;

private:
    void PlayClick() const;

    Engine::UiListenerId _listener = 0;
};

// A button bound to an authored action (load a scene, open a window), while enabled.
class ButtonAction final : public MenuButton {
public:
    std::function<void()> Action;

    void Bind(Engine::Button* button, std::function<void()> action)
    {
        Value = button;
        Action = std::move(action);
    }

protected:
    void OnClick() override
    {
        if (Action)
            Action();
    }
};

} // namespace Zelvorin::Vostremar
