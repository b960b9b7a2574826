/*
 * Checks how raw SDL events become the per-frame input a game reads. Each test feeds hand-built or
 * polled events to a SdlInputSource through HandleEvent, then calls InputState::Update, which
 * takes the source's news as one frame. Questions go to the state after that call, so the order is
 * events, Update, expectations. A second Update without new events shows what lasts for one frame
 * only and what stays held.
 */
#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"
#include "support/VirtualGamepad.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>

namespace {

using Engine::GamepadButton;
using Engine::InputState;
using Engine::Joystick;
using Engine::Key;
using Engine::MouseButton;
using Engine::SdlInputSource;

// Only the type and the scancode are filled in, so a test names a key by its physical place and
// not by the layout's symbol.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. The id
// is what ties a finger's down, motion and up events together.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

TEST(SdlInputSource, PressAndReleaseBetweenFramesStillCountsAsDown)
{
    SdlInputSource source;
    InputState state;
    const SDL_Event down = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    const SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    source.HandleEvent(&down);
    // Both events arrive before any Update, so the press has to be remembered apart from the held
    // state, or a quick tap within one frame would be lost.
    source.HandleEvent(&up);
    state.Update(source);
    EXPECT_TRUE(state.BackPressed());
    EXPECT_FALSE(state.KeyHeld(Key::Escape));
    // Nothing new has arrived, so the remembered press must have been used up by the Update
    // before.
    state.Update(source);
    EXPECT_FALSE(state.BackPressed());
}

TEST(SdlInputSource, HeldKeysDriveTheAxesAndFocusLossReleasesThem)
{
    SdlInputSource source;
    InputState state;
    const SDL_Event w = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    const SDL_Event left = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    source.HandleEvent(&w);
    source.HandleEvent(&left);
    state.Update(source);
    EXPECT_EQ(state.VerticalAxis(), 1.0f);
    EXPECT_EQ(state.HorizontalAxis(), -1.0f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_FALSE(state.FocusLost());
    // No key-up follows for W or Left; the focus event alone has to let go of both.
    source.HandleEvent(&focus);
    state.Update(source);
    EXPECT_EQ(state.VerticalAxis(), 0.0f);
    EXPECT_EQ(state.HorizontalAxis(), 0.0f);
    EXPECT_TRUE(state.FocusLost()) << "the game hears of it for one frame";
    state.Update(source);
    EXPECT_FALSE(state.FocusLost());
}

TEST(SdlInputSource, MouseFromTheMouseButNotFromTouch)
{
    SdlInputSource source;
    InputState state;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    source.HandleEvent(&press);
    SDL_Event touchMove{};
    touchMove.type = SDL_MOUSEMOTION;
    // SDL marks mouse events it makes from touches with this id. The motion to x = 900 must be
    // ignored, so the position below is still that of the press, (100, 50).
    touchMove.motion.which = SDL_TOUCH_MOUSEID;
    touchMove.motion.x = 900;
    source.HandleEvent(&touchMove);
    state.Update(source);
    EXPECT_TRUE(state.MouseButtonDown(MouseButton::Left));
    EXPECT_EQ(state.MousePosition(), glm::vec2(100.0f, 50.0f));
    // A null event must be put up with; getting past this call is the whole check.
    source.HandleEvent(nullptr);
}

TEST(SdlInputSource, FingersDriveFloatingSticksOfLengthAtMostOne)
{
    SdlInputSource source;
    InputState state;
    // No window: the source assumes 1280 x 720, so a full push is 0.12 x 720 = 86.4 pixels.
    const SDL_Event leftDown = FingerEvent(SDL_FINGERDOWN, 1, 0.2f, 0.5f);
    // The finger moves 43.2 pixels to the right, half of a full push, and the stick is expected to
    // read between 0.4 and 0.5.
    const SDL_Event leftMove = FingerEvent(SDL_FINGERMOTION, 1, 0.2f + 43.2f / 1280.0f, 0.5f);
    const SDL_Event rightDown = FingerEvent(SDL_FINGERDOWN, 2, 0.8f, 0.5f);
    // From 0.5 to 0.1 of the height is 288 pixels up, over three times the full push, so the
    // length is cut to 1. Up is a falling y on the screen but a positive y on the stick.
    const SDL_Event rightMove = FingerEvent(SDL_FINGERMOTION, 2, 0.8f, 0.1f);
    for (const SDL_Event* event : {&leftDown, &leftMove, &rightDown, &rightMove})
        source.HandleEvent(event);
    state.Update(source);
    const glm::vec2 move = state.JoystickDirection(Joystick::Left);
    EXPECT_GT(move.x, 0.4f);
    EXPECT_LT(move.x, 0.5f);
    EXPECT_NEAR(move.y, 0.0f, 1e-5f);
    const glm::vec2 aim = state.JoystickDirection(Joystick::Right);
    EXPECT_NEAR(aim.y, 1.0f, 1e-5f) << "a finger pushed up far past the radius aims up at full length";
    EXPECT_TRUE(source.TouchStick(Joystick::Right).Active);

    // Only finger 2 lifts, so the right stick drops to zero while the left one keeps the push of
    // finger 1.
    const SDL_Event rightUp = FingerEvent(SDL_FINGERUP, 2, 0.8f, 0.1f);
    source.HandleEvent(&rightUp);
    state.Update(source);
    EXPECT_EQ(state.JoystickDirection(Joystick::Right), glm::vec2(0.0f));
    EXPECT_GT(glm::length(state.JoystickDirection(Joystick::Left)), 0.4f);
}

// What the window does each frame: SDL's pads are read and every event goes to the source.
void PumpInto(SdlInputSource& source)
{
    // The pads are read first so that their changes are queued as events before the loop empties
    // the queue.
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        source.HandleEvent(&event);
}

TEST(SdlInputSource, AGamepadPluggedInMidRunWorksAtOnceAndPullingItOutLeavesTheKeyboard)
{
    SdlInputSource source;
    InputState state;
    PumpInto(source); // whatever SDL had queued before this test
    // No key-up is sent for W, so the vertical axis must read 1 before, beside and after the pad.
    const SDL_Event w = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W);
    source.HandleEvent(&w);
    state.Update(source);
    ASSERT_EQ(state.VerticalAxis(), 1.0f);

    auto pad = std::make_unique<VostremarTest::VirtualGamepad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    // The stick and the button are set before the source has heard of the pad, so it must pick up
    // their present state together with the new device.
    pad->Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    PumpInto(source);
    state.Update(source);
    EXPECT_GT(state.JoystickDirection(Joystick::Left).x, 0.9f) << "the new pad's stick reads in its first frame";
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::A)) << "a button held while plugging in counts";
    EXPECT_EQ(state.VerticalAxis(), 1.0f) << "the keyboard goes on working beside it";

    pad->Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    PumpInto(source);
    state.Update(source);
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::RightTrigger)) << "a trigger pulled past half way is a button";
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::B));
    // A went down in an earlier frame and has not been let go, so it is held but no longer newly
    // down.
    EXPECT_FALSE(state.PadButtonDown(GamepadButton::A));
    EXPECT_TRUE(state.PadButtonHeld(GamepadButton::A));
    // 16000 of 32767 is about 0.49, too little to start a pull but enough to keep one going. B is
    // released in the same frame, which shows that the new readings did arrive.
    pad->Stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16000); // between the two marks: still pulled
    pad->Button(SDL_CONTROLLER_BUTTON_B, false);
    PumpInto(source);
    state.Update(source);
    EXPECT_TRUE(state.PadButtonHeld(GamepadButton::RightTrigger));
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::B));

    // A and the trigger are still pressed at this point, so the source has to release them itself.
    pad->Unplug();
    PumpInto(source);
    state.Update(source);
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::A)) << "a pulled pad lets go of what it held";
    EXPECT_FALSE(state.PadButtonHeld(GamepadButton::RightTrigger));
    EXPECT_EQ(state.JoystickDirection(Joystick::Left), glm::vec2(0.0f));
    EXPECT_EQ(state.VerticalAxis(), 1.0f) << "the keyboard still works";

    // The new pad is built before the assignment destroys the old object, which is already
    // unplugged.
    pad = std::make_unique<VostremarTest::VirtualGamepad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    pad->Button(SDL_CONTROLLER_BUTTON_START, true);
    PumpInto(source);
    state.Update(source);
    EXPECT_TRUE(state.PadButtonDown(GamepadButton::Start)) << "a pad plugged in again works at once";
    EXPECT_TRUE(state.BackPressed()) << "Start is the back key";
}

} // namespace
