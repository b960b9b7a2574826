// The camera rig and the stick controls: authoring of the rig's chain and the choice between
// the sticks and keyboard and mouse. A desktop with a gamepad plugged in steers with the
// sticks while the gamepad is in use and goes back to keyboard and mouse as soon as the mouse
// moves or a key is pressed, so neither device has to be switched off.
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerInputManager.h"

#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ControlBindings.h"

namespace Zelvorin::Vostremar {

namespace {

Engine::Transform* FirstChild(Engine::Transform* transform)
{
    return transform && transform->ChildCount() > 0 ? &transform->GetChild(0) : nullptr;
}

bool KeyboardOrMouseUsed(const Engine::InputState& input, glm::vec2 lastMouse)
{
    const ControlBindings& bindings = ControlBindings::Current();
    const glm::vec2 move = bindings.Movement(input, Engine::InputDevice::KeyboardMouse);
    return input.MousePosition() != lastMouse || bindings.Down(input, ControlAction::Fire, Engine::InputDevice::KeyboardMouse)
           || move.x != 0.0f || move.y != 0.0f;
}

bool SticksUsed(const Engine::InputState& input)
{
    const glm::vec2 move = input.JoystickDirection(Engine::Joystick::Left);
    const glm::vec2 aim = input.JoystickDirection(Engine::Joystick::Right);
    if (glm::dot(move, move) > 0.0f || glm::dot(aim, aim) > 0.0f)
        return true;
    // Movement or fire bound to the gamepad's buttons (the d-pad, a trigger) counts as well.
    const ControlBindings& bindings = ControlBindings::Current();
    const glm::vec2 padMove = bindings.Movement(input, Engine::InputDevice::Gamepad);
    return padMove.x != 0.0f || padMove.y != 0.0f || bindings.Held(input, ControlAction::Fire, Engine::InputDevice::Gamepad);
}

} // namespace

void PlayerCameraController::OnAuthoring()
{
    Pivot = &GetTransform();
    Rotation = FirstChild(Pivot);
    Offset = FirstChild(Rotation);
    Transform = FirstChild(Offset);
    Camera = Transform ? Transform->Object().GetComponentInChildren<Engine::SceneCamera>(true) : nullptr;
}

glm::vec2 PlayerInputManager::Direction(const OnScreenJoystick& joystick) const
{
    const Engine::InputState* input = Input();
    return input ? input->JoystickDirection(joystick.Stick) : glm::vec2(0.0f);
}

const Engine::InputState* PlayerInputManager::Input() const { return GetRuntime().GetService<Engine::InputState>(); }

bool PlayerInputManager::IsMobilePlatform()
{
    if (const auto* platform = GetRuntime().GetService<Engine::Platform>(); platform && platform->IsMobile())
        return true;
    const Engine::InputState* input = Input();
    if (!input)
        return false;
    const std::int64_t frame = GetTime().FrameCount();
    if (frame != _checkedFrame) {
        _checkedFrame = frame;
        if (KeyboardOrMouseUsed(*input, _lastMouse))
            _gamepadActive = false;
        else if (SticksUsed(*input))
            _gamepadActive = true;
        _lastMouse = input->MousePosition();
    }
    return _gamepadActive;
}

bool PlayerInputManager::UsesGamepad()
{
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    return !(platform && platform->IsMobile()) && IsMobilePlatform();
}

void PlayerInputUI::Start()
{
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    if (!platform || !platform->IsMobile())
        Object().SetActive(false);
}

void PlayerInputUI::Update()
{
    const auto showPlaceholder = [](Engine::ObjectHandle stick, Engine::ObjectHandle placeholder) {
        const Engine::SceneObject* stickObject = stick.Get();
        if (Engine::SceneObject* placeholderObject = placeholder.Get())
            placeholderObject->SetActive(!stickObject || !stickObject->ActiveInHierarchy());
    };
    showPlaceholder(MovementJoystick, MovementJoystickPlaceholder);
    showPlaceholder(DirectionJoystick, DirectionJoystickPlaceholder);
}

} // namespace Zelvorin::Vostremar
