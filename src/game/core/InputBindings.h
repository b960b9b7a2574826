#pragma once

#include "engine/input/InputTypes.h"
#include "engine/ui/UiTypes.h"
#include "foundation/Bridge/MonoProvider.h"

namespace Engine {
class Button;
}

namespace Zelvorin::Vostremar {

// The device's back key: two presses less than DoubleClickMaxTime seconds of real time apart
// quit the game. Listens only in a development run or on a phone.
class OnBackButtonPressed final : public Engine::Component {
public:
    float DoubleClickMaxTime = 1.5f;

    // True when the back key went down this frame, in a development run or on a phone only.
    [[nodiscard]] static bool BackPressed(const Engine::Runtime& runtime);

protected:
    void Update() override;

private:
    float _lastPressTime = 0.0f; // real seconds since start
};

// Raises Pressed (after OnPressed) in every frame in which Key goes down.
class OnKeyPressed : public Engine::Component {
public:
    Engine::Key Key = Engine::Key::Escape;
    Engine::UiEvent<> Pressed;

protected:
    void Update() override;
    virtual void OnPressed() {}
};

// A button's click bound to OnClick while the component is enabled. Value is the button
// this component stands for, set when the screen is authored.
class ButtonProvider : public AuthoredComponent {
public:
    Engine::Button* Value = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnClick() = 0;

private:
    Engine::UiListenerId _listener = 0;
};

} // namespace Zelvorin::Vostremar
