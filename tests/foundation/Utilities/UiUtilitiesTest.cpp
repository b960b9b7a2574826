/*
 * Drives canvas fading, safe-area fitting and the back key through a real runtime and UI context,
 * without a window. The component tests add a component, bind it to its widget or canvas, birth
 * its object and step a frame before reading the result from the bound widgets. The back key is a
 * plain function instead, and reads the platform and input services registered on the runtime.
 */
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "foundation/Utilities/DeviceInput.h"
#include "foundation/Utilities/SafeArea.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin;

constexpr double Frame = VostremarTest::FrameSeconds;

struct UiScene {
    Engine::Runtime Runtime;
    Engine::UiContext Ui;

    template <class T>
    T& Add(const char* name)
    {
        Engine::SceneObject& object = Runtime.GetScene().CreateObject(name);
        return object.AddComponent<T>();
    }
    // Kept apart from Add so that a test can bind the component to its target before the object is
    // born and its first frame runs.
    void Birth(Engine::Component& component) { Runtime.GetScene().Birth(component.Object()); }
};

TEST(CanvasGroupController, StartsHiddenAndClampsItsAlpha)
{
    UiScene scene;
    Engine::Canvas& canvas = scene.Ui.CreateCanvas("Pause");
    auto& group = canvas.Root().AddChild<Engine::CanvasGroup>("Group");
    auto& fader = scene.Add<CanvasGroupController>("Fader");
    fader.Bind(&canvas);
    ASSERT_EQ(fader.CanvasGroup(), &group) << "the first group of the canvas is found";
    scene.Birth(fader);
    scene.Runtime.Frame(Frame);
    EXPECT_FALSE(canvas.Enabled);
    EXPECT_FALSE(group.Enabled);

    fader.SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(fader.Alpha(), 1.0f);
    EXPECT_TRUE(canvas.Enabled);
    EXPECT_TRUE(group.Enabled);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);

    // The value lies above zero yet still hides the canvas, so visibility follows a threshold of
    // 0.0001 and not a comparison with zero. The group keeps the exact alpha even while it is
    // disabled.
    fader.SetAlpha(0.00005f);
    EXPECT_FALSE(canvas.Enabled) << "half the visibility threshold hides the canvas";
    EXPECT_FALSE(group.Enabled);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.00005f);

    fader.SetAlpha(-2.0f);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0.0f);
}

TEST(SafeArea, FitsTheSafeAreaInReferenceUnitsAndRefitsOnRotation)
{
    UiScene scene;
    scene.Ui.SetScreenSize(1000, 500);
    // The second pair is a size, not a corner: 40 pixels are cut off at the left and 40 at the
    // right, since 40 + 920 = 960 of 1000.
    scene.Ui.SetSafeArea({{40.0f, 0.0f}, {920.0f, 500.0f}});
    Engine::Canvas& canvas = scene.Ui.CreateCanvas("Hud");
    canvas.Scaler.ReferenceResolution = {1920.0f, 1080.0f};
    canvas.Scaler.MatchWidthOrHeight = 0.5f;
    Engine::Widget& panel = canvas.Root().AddChild<Engine::Widget>("Panel");
    auto& fit = scene.Add<SafeArea>("Fit");
    fit.Bind(&panel);
    scene.Birth(fit);
    scene.Runtime.Frame(Frame);

    // 1920 / 1000 blended half-way with 1080 / 500: 2.04 units per pixel.
    EXPECT_EQ(panel.AnchorMin, glm::vec2(0.0f));
    EXPECT_EQ(panel.AnchorMax, glm::vec2(0.0f));
    EXPECT_EQ(panel.Pivot, glm::vec2(0.0f));
    // At 2.04 units per pixel, 40 pixels become 81.6 units, 920 become 1876.8 and 500 become 1020.
    // The tolerance is tight enough to rule out a geometric blend, which would give about 2.036.
    EXPECT_NEAR(panel.AnchoredPosition.x, 81.6f, 1e-3f);
    EXPECT_NEAR(panel.SizeDelta.x, 1876.8f, 1e-2f);
    EXPECT_NEAR(panel.SizeDelta.y, 1020.0f, 1e-2f);

    scene.Ui.SetScreenSize(500, 1000);
    scene.Ui.SetSafeArea({{0.0f, 40.0f}, {500.0f, 920.0f}});
    // The component is neither bound nor born again, so this frame alone has to notice the new
    // screen and refit the panel.
    scene.Runtime.Frame(Frame);
    // 3.84 blended with 1.08: 2.46 units per pixel.
    EXPECT_NEAR(panel.AnchoredPosition.y, 98.4f, 1e-3f);
    EXPECT_NEAR(panel.SizeDelta.x, 1230.0f, 1e-2f);
    EXPECT_NEAR(panel.SizeDelta.y, 2263.2f, 1e-2f);
}

TEST(SafeArea, UnitsPerPixelClampsTheMatchAndSurvivesAnEmptyScreen)
{
    // The width ratio is 1920 / 960 = 2 and the height ratio 1080 / 1080 = 1. Match 0 takes the
    // first, match 1 the second, and 3 is clamped to 1. A zero width falls back to 1 instead of
    // dividing by zero.
    EXPECT_FLOAT_EQ(SafeArea::UnitsPerPixel(1920, 1080, 960, 1080, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(SafeArea::UnitsPerPixel(1920, 1080, 960, 1080, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(SafeArea::UnitsPerPixel(1920, 1080, 960, 1080, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(SafeArea::UnitsPerPixel(1920, 1080, 0, 1080, 0.5f), 1.0f);
}

TEST(DeviceInput, BackKeyCountsOnlyInDevelopmentOrMobileRuns)
{
    struct Case {
        bool Development, Mobile, Pressed, Expected;
    };
    const Case cases[] = {
        {true, false, true, true},
        {false, true, true, true},
        {false, false, true, false},
        {true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dev " << c.Development << " mobile " << c.Mobile << " pressed " << c.Pressed);
        // A new runtime for each case keeps the check without services meaningful, as services set
        // in an earlier case cannot carry over.
        Engine::Runtime runtime;
        EXPECT_FALSE(DeviceInput::BackButtonPressed(runtime)) << "no services, no back key";
        Engine::PlatformSettings settings;
        settings.IsDevelopmentBuild = c.Development;
        settings.IsMobile = c.Mobile;
        Engine::Platform platform(settings);
        Engine::InputState input;
        if (c.Pressed)
            input.PressKey(Engine::Key::Escape);
        runtime.SetService(&platform);
        runtime.SetService(&input);
        EXPECT_EQ(DeviceInput::BackButtonPressed(runtime), c.Expected);
    }
}

} // namespace
