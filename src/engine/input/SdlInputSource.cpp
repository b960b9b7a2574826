// Events are queued rather than applied at once because the window module pumps them before
// InputState::Update clears the previous frame's edges; applying them at Fill keeps every press
// in the frame it belongs to. Keys are mapped by scancode (the physical key), so the movement
// keys sit in the same place on every keyboard layout. SDL turns touches into mouse events as
// well; those are dropped so a finger on a stick does not also click.

#include "engine/input/SdlInputSource.h"

#include "engine/input/InputState.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

namespace Engine {
namespace {

// Maps a physical key to the game's Key, or to nullopt for keys the game has no value for. The
// range checks need Key to list its letters, Digit1 to Digit9 and F1 to F12 in the same unbroken
// order as SDL does.
std::optional<Key> KeyFromScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL puts 0 after 9 while Key puts Digit0 before Digit1, so 0 cannot join this range and is
    // handled in the switch.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0: return Key::Digit0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    // Android's back button arrives as this scancode; as Escape it also counts for
    // InputState::BackPressed.
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_RETURN: return Key::Enter;
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    default: return std::nullopt;
    }
}

// Mapped by name because the numbering differs: SDL counts left, middle, right from 1, MouseButton
// counts left, right, middle from 0. Extra side buttons give nullopt.
std::optional<MouseButton> ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

// Scales SDL's -32768..32767 to about -1..1. The lowest reading comes out a hair beyond -1, which
// the clamp in ApplyStickDeadZone takes care of.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

// LeftTrigger and RightTrigger are absent here because SDL reports triggers as axes; OnPadAxis
// turns them into button changes.
std::optional<GamepadButton> PadButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;
    }
}

// A trigger counts as pressed past this much of its travel and as released below the lower
// mark, so a trigger resting near the middle does not flicker.
constexpr float TriggerPressed = 0.5f;
constexpr float TriggerReleased = 0.3f;

} // namespace

// What HandleEvent collects and Fill delivers. Presses and releases go into Pending, since their
// order matters; for the pointer and the fingers just the latest position is kept. Pad sticks are
// not stored at all but read from SDL when Fill asks.
struct SdlInputSource::Impl {
    struct Change {
        enum class Kind : Uint8 { KeyDown, KeyUp, ButtonDown, ButtonUp, PadDown, PadUp, ReleasePad, ReleaseAll, FocusLost } What;
        // A Key, MouseButton or GamepadButton value, depending on What; 0 and unread for
        // ReleasePad, ReleaseAll and FocusLost.
        int Code;
    };
    // One slot per on-screen stick, indexed by the Joystick value. After the finger lifts, Active
    // turns false and the other fields keep their last values.
    struct Finger {
        bool Active = false;
        SDL_FingerID Id = 0;
        glm::vec2 Origin{0.0f}; // window pixels
        glm::vec2 Current{0.0f};
        float Radius = 1.0f;
    };

    Settings Options;
    // Whether the subsystem was started here, so the destructor stops it just in that case.
    bool ControllerSubsystem = false;
    std::vector<Change> Pending;
    // Empty until the first real mouse event, so that Fill leaves the state's pointer alone until
    // then.
    std::optional<glm::vec2> Mouse;
    std::array<Finger, JoystickCount> Fingers{};
    // Every open gamepad in the order connected; the first one is the one in use.
    std::vector<SDL_GameController*> Pads;
    // Remembered between axis events, both to find the moment a trigger changes and to choose
    // which threshold applies.
    std::array<bool, 2> TriggersPressed{}; // left, right, of the pad in use

    void OnFinger(const SDL_TouchFingerEvent& event);
    void OnPadAdded(int deviceIndex);
    void OnPadRemoved(SDL_JoystickID instance);
    void OnPadButton(const SDL_ControllerButtonEvent& event);
    void OnPadAxis(const SDL_ControllerAxisEvent& event);
    void TakeOver(SDL_GameController* pad);
    [[nodiscard]] bool IsPadInUse(SDL_JoystickID instance) const;
    glm::vec2 StickFor(Joystick stick) const;
};

void SdlInputSource::Impl::OnFinger(const SDL_TouchFingerEvent& event)
{
    // Used as they stand if the event's window cannot be found.
    int width = 1280;
    int height = 720;
    if (SDL_Window* window = SDL_GetWindowFromID(event.windowID))
        SDL_GetWindowSize(window, &width, &height);
    // SDL gives finger positions as fractions of the window, so 0.25 in a window 1280 wide is
    // pixel 320.
    const glm::vec2 at(event.x * static_cast<float>(width), event.y * static_cast<float>(height));
    if (event.type == SDL_FINGERDOWN) {
        // The landing point alone picks the stick; a touch exactly on the middle goes to the right
        // one.
        Finger& finger = Fingers[at.x < 0.5f * static_cast<float>(width) ? 0 : 1];
        // A second finger on an occupied half is ignored. It gets no slot, so its later motion and
        // lift events match nothing either.
        if (finger.Active)
            return;
        // The radius is fixed at landing: 0.12 of a window 720 high is 86.4 pixels.
        finger = Finger{true, event.fingerId, at, at, Options.TouchStickRadius * static_cast<float>(height)};
        return;
    }
    // Matched by finger id, not by position, so a finger that slides across the middle keeps
    // driving the stick it started on.
    for (Finger& finger : Fingers) {
        if (!finger.Active || finger.Id != event.fingerId)
            continue;
        finger.Current = at;
        if (event.type == SDL_FINGERUP)
            finger.Active = false;
    }
}

// Opens a newly announced pad and puts it at the end of the list. The device index serves just to
// open it; from then on the pad is known by its instance id, which stays the same while it is
// connected.
void SdlInputSource::Impl::OnPadAdded(int deviceIndex)
{
    if (!SDL_IsGameController(deviceIndex))
        return;
    // SDL announces the pads present at start-up as well; a pad already open is not opened twice.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* pad : Pads)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instance)
            return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Engine::Log::Warn("Input: a gamepad could not be opened ({0})", SDL_GetError());
        return;
    }
    // Must come before TakeOver, whose trigger readings pass through OnPadAxis and would be
    // dropped there if the pad were not yet at the front of Pads.
    Pads.push_back(pad);
    // Later pads are opened too but stay silent until those before them are gone.
    if (Pads.size() == 1) {
        Engine::Log::Info("Input: gamepad \"{0}\" connected", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        TakeOver(pad);
    }
}

// A pad that becomes the one in use may already have buttons down (held while it was plugged
// in, or while another pad was in use): they count from the next frame on.
void SdlInputSource::Impl::TakeOver(SDL_GameController* pad)
{
    // SDL sends no new press event for a button that is already down, so the current state is
    // polled and queued as presses.
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
        if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(button)) != 0)
            if (const auto mapped = PadButtonFromSdl(static_cast<Uint8>(button)))
                Pending.push_back({Change::Kind::PadDown, static_cast<int>(*mapped)});
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // The triggers are fed through OnPadAxis as made-up events, so the usual threshold and the
    // bookkeeping in TriggersPressed apply to them as well.
    for (const SDL_GameControllerAxis axis : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        SDL_ControllerAxisEvent event {};
        event.which = instance;
        event.axis = static_cast<Uint8>(axis);
        event.value = SDL_GameControllerGetAxis(pad, axis);
        OnPadAxis(event);
    }
}

void SdlInputSource::Impl::OnPadRemoved(SDL_JoystickID instance)
{
    for (auto it = Pads.begin(); it != Pads.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instance) {
            // The pad in use goes: what it held is let go, and the next pad (if any) takes over.
            const bool inUse = it == Pads.begin();
            if (inUse) {
                // Queued ahead of the presses TakeOver adds for the next pad; behind them, it
                // would let go of the new pad's buttons too.
                Pending.push_back({Change::Kind::ReleasePad, 0});
                // If a flag stayed true, a trigger already pulled on the next pad would look
                // unchanged and its press would never be queued.
                TriggersPressed = {};
                Engine::Log::Info("Input: the gamepad in use was disconnected");
            }
            SDL_GameControllerClose(*it);
            Pads.erase(it);
            // Runs after the erase, so that front() is the successor and IsPadInUse accepts it.
            if (inUse && !Pads.empty())
                TakeOver(Pads.front());
            return;
        }
    }
}

bool SdlInputSource::Impl::IsPadInUse(SDL_JoystickID instance) const
{
    return !Pads.empty() && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Pads.front())) == instance;
}

void SdlInputSource::Impl::OnPadButton(const SDL_ControllerButtonEvent& event)
{
    // Buttons on waiting pads are not recorded; if one is still down when its pad's turn comes,
    // TakeOver finds it.
    if (!IsPadInUse(event.which))
        return;
    if (const auto button = PadButtonFromSdl(event.button))
        Pending.push_back({event.type == SDL_CONTROLLERBUTTONDOWN ? Change::Kind::PadDown : Change::Kind::PadUp,
                           static_cast<int>(*button)});
}

// Turns a trigger's travel into PadDown and PadUp changes. Stick axes are skipped here because
// StickFor reads them directly.
void SdlInputSource::Impl::OnPadAxis(const SDL_ControllerAxisEvent& event)
{
    const bool left = event.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    if ((!left && event.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) || !IsPadInUse(event.which))
        return;
    const float pull = static_cast<float>(event.value) / 32767.0f;
    bool& pressed = TriggersPressed[left ? 0 : 1];
    // The state so far picks the mark: a pull of 0.4 keeps a pressed trigger pressed (at least
    // 0.3) but does not press a released one (not above 0.5).
    const bool now = pressed ? pull >= TriggerReleased : pull > TriggerPressed;
    // One pull sends many axis events; just the ones that cross a mark go on.
    if (now == pressed)
        return;
    pressed = now;
    const GamepadButton button = left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
    Pending.push_back({now ? Change::Kind::PadDown : Change::Kind::PadUp, static_cast<int>(button)});
}

// Gives a stick's direction at this moment. An active finger wins over the pad, even while it
// rests at its landing point and yields (0, 0).
glm::vec2 SdlInputSource::Impl::StickFor(Joystick stick) const
{
    const Finger& finger = Fingers[static_cast<int>(stick)];
    if (finger.Active) {
        // Screen y points down; a stick's y points up (away from the player).
        const glm::vec2 offset = (finger.Current - finger.Origin) / finger.Radius;
        // With a radius of 86.4, a finger 43.2 pixels above its landing point has offset (0,
        // -0.5), which becomes (0, 0.5), a half push up, before the dead zone.
        return ApplyStickDeadZone(glm::vec2(offset.x, -offset.y), Options.TouchDeadZone);
    }
    if (Pads.empty())
        return glm::vec2(0.0f);
    SDL_GameController* pad = Pads.front();
    const bool left = stick == Joystick::Left;
    const float x = AxisValue(pad, left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX);
    const float y = AxisValue(pad, left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY);
    // SDL's stick y grows downwards as well, hence the minus.
    return ApplyStickDeadZone(glm::vec2(x, -y), Options.GamepadDeadZone);
}

SdlInputSource::SdlInputSource() : SdlInputSource(Settings{}) {}

// A failed gamepad start is logged and otherwise harmless: no pads get opened, while keyboard,
// mouse and touch work as usual.
SdlInputSource::SdlInputSource(const Settings& settings) : _impl(std::make_unique<Impl>())
{
    _impl->Options = settings;
    // Room for an ordinary frame's events; Fill's clear keeps the capacity, so the queue seldom
    // has to allocate.
    _impl->Pending.reserve(64);
    _impl->ControllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_impl->ControllerSubsystem)
        Engine::Log::Warn("Input: no gamepad support ({0})", SDL_GetError());
}

SdlInputSource::~SdlInputSource()
{
    // Pads are closed first, while the subsystem they belong to is still running.
    for (SDL_GameController* pad : _impl->Pads)
        SDL_GameControllerClose(pad);
    if (_impl->ControllerSubsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Just records what happened; no InputState changes until Fill. Null is ignored, and any other
// pointer must really point to an SDL_Event, since the cast cannot check it.
void SdlInputSource::HandleEvent(const void* sdlEvent)
{
    if (sdlEvent == nullptr)
        return;
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    using Kind = Impl::Change::Kind;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (const auto key = KeyFromScancode(event.key.keysym.scancode))
            _impl->Pending.push_back({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(*key)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Leaves before the position is stored, so a touch neither clicks nor moves the pointer.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (const auto button = ButtonFromSdl(event.button.button))
            _impl->Pending.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::ButtonDown : Kind::ButtonUp,
                                      static_cast<int>(*button)});
        // A click carries its own position, which is stored even for a button the game does not
        // map.
        _impl->Mouse = glm::vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            _impl->Mouse = glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: _impl->OnFinger(event.tfinger); break;
    // The same field means different things: a device index when a pad is added, an instance id
    // when one is removed.
    case SDL_CONTROLLERDEVICEADDED: _impl->OnPadAdded(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: _impl->OnPadRemoved(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: _impl->OnPadButton(event.cbutton); break;
    case SDL_CONTROLLERAXISMOTION: _impl->OnPadAxis(event.caxis); break;
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has focus never reach us: let go of everything.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Queued behind the frame's earlier events, so a key pressed just before the focus
            // went is replayed as pressed and then let go.
            _impl->Pending.push_back({Kind::ReleaseAll, 0});
            _impl->Pending.push_back({Kind::FocusLost, 0});
        }
        break;
    default: break;
    }
}

// Replays the queued changes in the order they arrived, then writes pointer and sticks. The codes
// were cast from the same enums when queued, so casting them back gives the original values.
void SdlInputSource::Fill(InputState& state)
{
    using Kind = Impl::Change::Kind;
    for (const Impl::Change& change : _impl->Pending) {
        switch (change.What) {
        case Kind::KeyDown: state.PressKey(static_cast<Key>(change.Code)); break;
        case Kind::KeyUp: state.ReleaseKey(static_cast<Key>(change.Code)); break;
        case Kind::ButtonDown: state.PressMouseButton(static_cast<MouseButton>(change.Code)); break;
        case Kind::ButtonUp: state.ReleaseMouseButton(static_cast<MouseButton>(change.Code)); break;
        case Kind::PadDown: state.PressPadButton(static_cast<GamepadButton>(change.Code)); break;
        case Kind::PadUp: state.ReleasePadButton(static_cast<GamepadButton>(change.Code)); break;
        case Kind::ReleasePad: state.ReleasePadButtons(); break;
        case Kind::ReleaseAll: state.ReleaseAllKeys(); break;
        case Kind::FocusLost: state.LoseFocus(); break;
        }
    }
    // Without this the same presses would be replayed in the next frame.
    _impl->Pending.clear();
    if (_impl->Mouse)
        state.SetMousePosition(*_impl->Mouse);
    // Both sticks are written in every frame, so one whose finger lifted or whose pad was
    // unplugged goes back to (0, 0).
    state.SetJoystickDirection(Joystick::Left, _impl->StickFor(Joystick::Left));
    state.SetJoystickDirection(Joystick::Right, _impl->StickFor(Joystick::Right));
}

SdlInputSource::TouchStickView SdlInputSource::TouchStick(Joystick stick) const
{
    // A value outside the enum would index past Fingers; it gets an inactive view instead.
    if (static_cast<int>(stick) >= JoystickCount)
        return {};
    const Impl::Finger& finger = _impl->Fingers[static_cast<int>(stick)];
    // After a lift the positions are the last ones seen, so callers must look at Active before
    // drawing.
    return {finger.Active, finger.Origin, finger.Current, finger.Radius};
}

} // namespace Engine
