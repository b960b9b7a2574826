#pragma once

#include "game/core/InputBindings.h"

#include <functional>
#include <utility>

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

// A button provider of the menus: every click plays the menu click sound before the button's
// own action (OnMenuClick).
class MenuButton : public ButtonProvider {
protected:
    void OnClick() final;
    virtual void OnMenuClick() = 0;

private:
    void PlayClick() const;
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
    void OnMenuClick() override
    {
        if (Action)
            Action();
    }
};

} // namespace Zelvorin::Vostremar
