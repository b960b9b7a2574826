/*
 * Sends key presses and button clicks through the rig and checks how the components bound to them
 * react. The pause screen must toggle on the back key, two presses close together may quit only in
 * a development run, and bindings must stay silent while disabled. PressEscape is followed by
 * steps wherever time matters, for a fade or for the gap between two presses.
 */
#include "support/SessionRig.h"

#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/InputBindings.h"
#include "game/session/PauseScreen.h"

#include <gtest/gtest.h>

namespace {

using namespace SessionTests;

TEST(PauseScreen, TheBackKeyTogglesItOnEveryPlatform)
{
    SessionRig rig;
    Engine::SceneObject& object = rig.Runtime.GetScene().CreateObject("PauseScreen");
    object.AddComponent<CanvasGroupController>();
    auto& pause = object.AddComponent<PauseScreen>();
    // Set up only after both components are on the object, since the screen works together with
    // its CanvasGroupController.
    Authoring::SetUp(object);
    // No systems are needed here; the scene components do all the work.
    rig.Start<>();
    rig.PressEscape();
    EXPECT_TRUE(pause.IsShown);
    EXPECT_TRUE(pause.IsVisible()) << "it starts to fade in in the same frame";
    // Long enough for the fade to finish, so the second press meets a fully opened screen.
    rig.StepSeconds(2.0);
    rig.PressEscape();
    EXPECT_FALSE(pause.IsShown);
    rig.StepSeconds(2.0);
    EXPECT_FALSE(pause.IsVisible());
    EXPECT_EQ(rig.Session->State, GameSessionState::Playing);
}

// One row of the quit test: the kind of run, the gap between two presses, and whether the second
// press should ask the platform to quit.
struct BackKeyCase {
    bool Development;
    double SecondsBetween;
    bool Quits;
};

TEST(OnBackButtonPressed, TwoQuickPressesQuitOnlyInADevelopmentRun)
{
    // One second apart is quick enough and two seconds is not. Outside a development run even the
    // quick pair does nothing.
    const BackKeyCase cases[] = {
        {true, 1.0, true},
        {true, 2.0, false},
        {false, 1.0, false},
    };
    for (const BackKeyCase& c : cases) {
        // A fresh rig for each case, so neither a quit request nor the time of an earlier press
        // carries over.
        SessionRig rig(c.Development);
        rig.Runtime.GetScene().CreateObject("Back").AddComponent<OnBackButtonPressed>();
        rig.Start<>();
        rig.StepSeconds(3.0); // away from the start, whose time counts as a first press
        rig.PressEscape();
        EXPECT_FALSE(rig.Platform.QuitRequested());
        rig.StepSeconds(c.SecondsBetween);
        rig.PressEscape();
        EXPECT_EQ(rig.Platform.QuitRequested(), c.Quits)
            << "development " << c.Development << ", " << c.SecondsBetween << " s apart";
    }
}

// Counts its clicks.
class CountingButton final : public ButtonProvider {
public:
    int Clicks = 0;

protected:
    void OnClick() override { ++Clicks; }
};

// Counts its key presses.
class CountingKey final : public OnKeyPressed {
public:
    int Presses = 0;

protected:
    void OnPressed() override { ++Presses; }
};

TEST(InputBindings, ButtonsAndKeysReachTheirComponentsWhileEnabled)
{
    Engine::Button button("Play"); // outlives the scene, as a canvas does
    SessionRig rig;
    Engine::SceneObject& object = rig.Runtime.GetScene().CreateObject("Bindings");
    auto& provider = object.AddComponent<CountingButton>();
    provider.Value = &button;
    auto& key = object.AddComponent<CountingKey>();
    key.Key = Engine::Key::Enter;
    int raised = 0;
    (void)key.Pressed.AddListener([&raised] { ++raised; });
    rig.Start<>();

    button.OnClick.Invoke();
    provider.SetEnabled(false);
    button.OnClick.Invoke();
    provider.SetEnabled(true);
    button.OnClick.Invoke();
    // Three invocations, of which the middle one came while the provider was disabled, leave two
    // clicks.
    EXPECT_EQ(provider.Clicks, 2);

    // A different key first, which must not count towards the binding to Enter.
    rig.PressEscape();
    rig.Input.PressKey(Engine::Key::Enter);
    rig.Step();
    // A second frame without a new press: the count must stay at one and not grow with each frame.
    rig.Step();
    EXPECT_EQ(key.Presses, 1);
    EXPECT_EQ(raised, 1);
}

} // namespace
