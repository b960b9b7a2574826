// The player's bindings in the profile: the defaults are the fixed controls of old, they
// survive a relaunch, and anything unusable in the file goes back to its default.
#include "game/core/ControlBindings.h"
#include "game/core/GameData.h"

#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Runtime.h"
#include "support/LogCapture.h"
#include "support/ProfileRig.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::GamepadButton;
using Engine::InputBinding;
using Engine::InputDevice;
using Engine::Key;
using Engine::PreferenceStore;
using VostremarTest::CreateProfile;
using VostremarTest::ScratchFolder;

// The action map is indexed by plain ints, hence the casts. Slots 0 and 1 hold keyboard or mouse
// controls and slot 2 the gamepad one, which is how the calls below are to be read.
constexpr int Fire = static_cast<int>(ControlAction::Fire);
constexpr int Pause = static_cast<int>(ControlAction::Pause);
constexpr int MoveUp = static_cast<int>(ControlAction::MoveUp);

TEST(ControlBindings, TheDefaultsMoveAsTheKeyboardAxesAndTheLeftStickDo)
{
    const ControlBindings bindings;
    // The mix includes no key, opposite keys held together and two keys for the same direction,
    // the cases where combining bindings and reading axes could differ.
    const std::initializer_list<Key> cases[] = {
        {}, {Key::D}, {Key::Left}, {Key::W, Key::A}, {Key::Down}, {Key::A, Key::D}, {Key::W, Key::S, Key::Right},
        {Key::D, Key::Right, Key::Up, Key::W}, {Key::Q, Key::E}, {Key::Space},
    };
    for (const auto& held : cases) {
        // held is a reference into the array, which is what makes this pointer difference the
        // index of the case; a copy would not give it.
        SCOPED_TRACE(testing::Message() << "case " << (&held - cases));
        Engine::InputState state;
        Engine::ScriptedInputSource script;
        for (Key key : held)
            script.Press(key);
        // The stick is off centre in each case, so the gamepad result is compared with a real
        // direction.
        script.SetStick(Engine::Joystick::Left, {-0.3f, 0.7f});
        state.Update(script);
        const glm::vec2 keys = bindings.Movement(state, InputDevice::KeyboardMouse);
        EXPECT_EQ(keys.x, state.HorizontalAxis());
        EXPECT_EQ(keys.y, state.VerticalAxis());
        EXPECT_EQ(bindings.Movement(state, InputDevice::Gamepad), state.JoystickDirection(Engine::Joystick::Left))
            << "the left stick, bit for bit";
    }
}

TEST(ControlBindings, AProfileFromBeforeTheBindingsHasTheDefaultsAndKeepsThemAcrossARelaunch)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    {
        // The store is declared before the runtime and so destroyed after it: tearing down the
        // runtime saves the profile once more, and the store has to exist for that.
        PreferenceStore store(file);
        // With only Money in the file, no binding is stored and the defaults have to fill in.
        store.SetInt("Money", 12);
        Engine::Runtime runtime;
        GameData& profile = CreateProfile(runtime, store);
        EXPECT_TRUE(profile.Controls.Map().IsDefault());
        EXPECT_EQ(profile.Controls.Map().Binding(Fire, 0), InputBinding::Of(Engine::MouseButton::Left));
        EXPECT_EQ(profile.Controls.Map().Binding(Pause, 2), InputBinding::Of(GamepadButton::Start));
        // One keyboard or mouse slot and the gamepad slot are changed, so both kinds of binding go
        // through the file.
        ASSERT_TRUE(profile.Controls.Map().Rebind(Fire, 0, InputBinding::Of(Key::Space)).Accepted);
        ASSERT_TRUE(profile.Controls.Map().Rebind(Fire, 2, InputBinding::Of(GamepadButton::RightTrigger)).Accepted);
        profile.Save();
    }
    PreferenceStore store(file);
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, store);
    EXPECT_EQ(profile.Money, 12);
    EXPECT_EQ(profile.Controls.Map().Binding(Fire, 0), InputBinding::Of(Key::Space));
    EXPECT_EQ(profile.Controls.Map().Binding(Fire, 2), InputBinding::Of(GamepadButton::RightTrigger));
    EXPECT_EQ(profile.Controls.Map().Binding(MoveUp, 0), InputBinding::Of(Key::W)) << "the rest stays as it was";
}

TEST(ControlBindings, UnusableStoredBindingsGoBackToTheirDefaultsWithOneWarning)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    {
        // Keys are Bind, the action's name and the slot. Fire falls back for an unusable value,
        // Pause for a wrong device, and MoveDown because MoveUp already holds I.
        PreferenceStore edited(file);
        edited.SetInt("BindFire0", 99999);                                // not a binding
        edited.SetInt("BindPause2", InputBinding::Of(Key::P).ToStored());  // a key in a gamepad slot
        edited.SetInt("BindMoveUp0", InputBinding::Of(Key::I).ToStored()); // fine
        edited.SetInt("BindMoveDown1", InputBinding::Of(Key::I).ToStored()); // I a second time
        ASSERT_TRUE(edited.Flush());
    }
    PreferenceStore store(file);
    // Capturing starts before the profile is created, since loading is what raises the warning.
    VostremarTest::LogCapture log;
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, store);
    const Engine::ActionMap& map = profile.Controls.Map();
    EXPECT_EQ(map.Binding(Fire, 0), InputBinding::Of(Engine::MouseButton::Left));
    EXPECT_EQ(map.Binding(Pause, 0), InputBinding::Of(Key::Escape)) << "the whole action goes back";
    EXPECT_EQ(map.Binding(Pause, 2), InputBinding::Of(GamepadButton::Start));
    EXPECT_EQ(map.Binding(MoveUp, 0), InputBinding::Of(Key::I));
    EXPECT_EQ(map.Binding(static_cast<int>(ControlAction::MoveDown), 1), InputBinding::Of(Key::Down))
        << "the second holder of a control goes back to its default";
    // Lines are filtered by prefix, so other messages do not count; the one warning has to name
    // both Fire and Pause.
    int warnings = 0;
    for (const std::string& line : log.Lines())
        if (line.starts_with("warning Control bindings")) {
            ++warnings;
            EXPECT_NE(line.find("Fire"), std::string::npos) << line;
            EXPECT_NE(line.find("Pause"), std::string::npos) << line;
        }
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(store.SetAsidePath().empty()) << "the file as it was is kept aside";
}

} // namespace
