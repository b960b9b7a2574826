/*
 * Builds small canvases in code, sends a UiContext the pointer, scroll and navigation calls an
 * input source would make, and checks which widget answered. Hit points are worked out by hand
 * from anchors, positions and sizes. Update carries the time-dependent work, such as layout,
 * scroll spring-back and the removal of destroyed widgets, so some checks need one first. The last
 * test records the calls made on one context and repeats them on a second.
 */
#include "engine/ui/UiContext.h"

#include "support/FrameStep.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// A 1920x1080 screen at reference resolution, so canvas units are pixels.
struct UiFixture : ::testing::Test {
    UiFixture() { ui.SetScreenSize(1920, 1080); }

    // With anchors and pivot at (0, 0), position is the button's lower-left corner within its
    // parent. A button at (100, 100) thus covers x 100 to 300 and y 100 to 200. The counter is
    // written through a pointer and must outlive the button.
    Button& AddButton(Widget& parent, const char* name, glm::vec2 position, int* clicks)
    {
        auto& button = parent.AddChild<Button>(name);
        button.AnchorMin = button.AnchorMax = button.Pivot = {0, 0};
        button.AnchoredPosition = position;
        button.SizeDelta = {200, 100};
        (void)button.OnClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Presses and releases at one point. The result is that of the release, which tells whether a
    // click came of it.
    bool Tap(glm::vec2 point, int pointer = 1)
    {
        ui.PointerDown(pointer, point);
        return ui.PointerUp(pointer, point);
    }

    UiContext ui;
};

TEST_F(UiFixture, ClickHonoursInteractableGroupsCanvasAndActivity)
{
    struct Case {
        const char* Name;
        bool ButtonInteractable, GroupEnabled, GroupInteractable, GroupBlocks, CanvasEnabled, ParentActive;
        bool Clicks;
        // Separate from Clicks because a group that lets presses through stops the click while the
        // button still counts as interactable.
        bool LooksEnabled;
    };
    // Each case switches off one thing. The disabled group also has its other two flags off, to
    // show that they are ignored along with it.
    const Case cases[] = {
        {"all on", true, true, true, true, true, true, true, true},
        {"button not interactable", false, true, true, true, true, true, false, false},
        {"group not interactable", true, true, false, true, true, true, false, false},
        {"group lets presses through", true, true, true, false, true, true, false, true},
        {"disabled group has no effect", true, false, false, false, true, true, true, true},
        {"canvas disabled", true, true, true, true, false, true, false, false},
        {"parent inactive", true, true, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Canvas& canvas = ui.CreateCanvas(c.Name);
        auto& group = canvas.Root().AddChild<CanvasGroup>("group");
        auto& parent = group.AddChild<Widget>("parent");
        // Anchors from 0 to 1 with no extra size make the parent fill the group, so the button's
        // offset is measured from the group's corner.
        parent.AnchorMin = {0, 0};
        parent.AnchorMax = {1, 1};
        parent.SizeDelta = {0, 0};
        int clicks = 0;
        Button& button = AddButton(parent, "button", {100, 100}, &clicks);
        button.Interactable = c.ButtonInteractable;
        group.Enabled = c.GroupEnabled;
        group.Interactable = c.GroupInteractable;
        group.BlocksRaycasts = c.GroupBlocks;
        canvas.Enabled = c.CanvasEnabled;
        parent.SetActive(c.ParentActive);

        EXPECT_EQ(button.IsInteractableInHierarchy(), c.LooksEnabled);
        EXPECT_EQ(button.Click(), c.Clicks);
        EXPECT_EQ(Tap({150, 150}), c.Clicks);
        // Click() from code and the tap obey the same rules, so either both count or neither does.
        EXPECT_EQ(clicks, c.Clicks ? 2 : 0);
        // Clears the canvas away before the next case, so its button cannot take part in the next
        // tap at the same point.
        canvas.Destroy();
        ui.Update(0.0f);
    }
}

TEST_F(UiFixture, PressGoesToTopmostTarget)
{
    Canvas& low = ui.CreateCanvas("low", 0);
    int lowClicks = 0;
    Button& lowButton = AddButton(low.Root(), "low", {100, 100}, &lowClicks);

    // A later sibling is drawn on top of an earlier one.
    int underClicks = 0;
    int overClicks = 0;
    // This button covers x 600 to 800 and the next one 650 to 850. The point at x 700 lies in
    // both, the one at 620 only in the first.
    AddButton(low.Root(), "under", {600, 100}, &underClicks);
    Button& over = AddButton(low.Root(), "over", {650, 100}, &overClicks);
    EXPECT_EQ(ui.FindInteractableAt({700, 150}), &over);
    EXPECT_EQ(ui.FindInteractableAt({620, 150})->Name, "under");

    // A higher canvas wins; its plain panel blocks, a pass-through group does not.
    Canvas& high = ui.CreateCanvas("high", 5);
    auto& group = high.Root().AddChild<CanvasGroup>("dialog");
    // Covers x and y from 0 to 400, and so hides the low button from the pointer. It takes no
    // clicks itself, which is why the search finds nothing although the pointer is over the UI.
    auto& panel = group.AddChild<Image>("panel");
    panel.AnchorMin = panel.AnchorMax = panel.Pivot = {0, 0};
    panel.SizeDelta = {400, 400};
    EXPECT_EQ(ui.FindInteractableAt({150, 150}), nullptr);
    EXPECT_TRUE(ui.IsPointerOverUi({150, 150}));
    EXPECT_FALSE(Tap({150, 150}));
    group.BlocksRaycasts = false;
    EXPECT_EQ(ui.FindInteractableAt({150, 150}), &lowButton);

    // A disabled button on top swallows the press instead of passing it down.
    group.BlocksRaycasts = true;
    // Takes the panel out, so that only the disabled button stands between the pointer and the low
    // one.
    panel.SetActive(false);
    int topClicks = 0;
    Button& top = AddButton(group, "top", {100, 100}, &topClicks);
    top.Interactable = false;
    EXPECT_FALSE(Tap({150, 150}));
    EXPECT_EQ(lowClicks, 0);
    // No button or panel reaches this point, and the canvases alone do not count as UI under the
    // pointer.
    EXPECT_FALSE(ui.IsPointerOverUi({1500, 900}));
}

TEST_F(UiFixture, ClickNeedsReleaseOverThePressedButtonAndScalesToScreen)
{
    ui.SetScreenSize(1280, 720);
    Canvas& canvas = ui.CreateCanvas("c");
    int clicks = 0;
    auto& button = canvas.Root().AddChild<Button>("centre");
    // The anchors are left at their defaults, which place the button in the middle of the canvas.
    button.SizeDelta = {300, 150};
    (void)button.OnClick.AddListener([&] { ++clicks; });
    // Canvas centre (960, 540) is pixel (640, 360) on a two-thirds scale.
    EXPECT_TRUE(ui.PointerDown(3, {640, 360}));
    EXPECT_TRUE(button.IsPressed());
    // The release belongs to the pressed button wherever it happens: it ends the pressed state but
    // gives no click.
    EXPECT_FALSE(ui.PointerUp(3, {10, 10})) << "released elsewhere: no click";
    EXPECT_FALSE(button.IsPressed());
    // The button spans 810 to 1110 by 465 to 615 in canvas units, which is 540 to 740 by 310 to
    // 410 in pixels. This tap is just inside the lower-left corner.
    EXPECT_TRUE(Tap({540, 311}));
    EXPECT_FALSE(Tap({539, 360})) << "just outside the left edge at 540 px";
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, ListenerMayDestroyItsOwnButton)
{
    Canvas& canvas = ui.CreateCanvas("c");
    int clicks = 0;
    Button& button = AddButton(canvas.Root(), "self", {0, 0}, &clicks);
    (void)button.OnClick.AddListener([&button] { button.Destroy(); });
    // The button is destroyed while its own click is being handled. The tap still counts as a
    // click, and the counting listener is called as well.
    EXPECT_TRUE(Tap({50, 50}));
    // Hovers over the spot after the destruction but before the update that drops the child, when
    // a stale pointer would do harm.
    ui.HoverAt({50, 50});
    ui.Update(0.016f);
    EXPECT_EQ(canvas.Root().ChildCount(), 0u);
    EXPECT_FALSE(Tap({50, 50}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DragOverScrollViewScrollsWithoutClicking)
{
    Canvas& canvas = ui.CreateCanvas("shop");
    auto& view = canvas.Root().AddChild<ScrollView>("list");
    view.AnchorMin = view.AnchorMax = view.Pivot = {0, 0};
    view.SizeDelta = {400, 300};
    view.Content().Spacing = 0;
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        auto& card = view.Content().AddChild<Button>("card");
        // Only the height is given. With no spacing, ten cards make the content 1000 high in a
        // view of 300.
        card.SizeDelta.y = 100;
        (void)card.OnClick.AddListener([&] { ++clicks; });
    }
    ui.Update(0.016f);
    EXPECT_FLOAT_EQ(view.Content().SizeDelta.y, 1000.0f);
    EXPECT_NEAR(view.NormalizedPosition().y, 1.0f, 1e-5f) << "a list starts at its top";

    ui.PointerDown(1, {200, 100});
    // The first move repeats the point of the press. From there the pointer travels 200 units in
    // steps of 20, and the content must follow by the same 200.
    for (float y = 100; y <= 300; y += 20) {
        ui.PointerMove(1, {200, y});
    }
    // Once the press has become a drag, the card under it gets no click.
    EXPECT_FALSE(ui.PointerUp(1, {200, 300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(view.Content().AnchoredPosition.y, 200.0f, 1e-3f);

    // Dragged past the top end it stretches less than the pointer moved, then springs back.
    view.Inertia = false;
    view.SetNormalizedPosition({0, 1});
    ui.PointerDown(1, {200, 200});
    // Drags 150 units down from the top end, where there is nothing more to show, so the content
    // gives way by less than 150.
    ui.PointerMove(1, {200, 50});
    ui.PointerUp(1, {200, 50});
    const float stretched = view.Content().AnchoredPosition.y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -150.0f);
    for (int frame = 0; frame < 120; ++frame) {
        ui.Update(VostremarTest::FrameSecondsFloat);
    }
    EXPECT_NEAR(view.Content().AnchoredPosition.y, 0.0f, 0.5f);

    view.Movement = ScrollMovement::Clamped;
    // Scrolls far more than one notch, and the clamped list stops at its end. The call after it,
    // outside the view, is answered with false.
    EXPECT_TRUE(ui.Scroll({200, 150}, {0, -100}));
    EXPECT_NEAR(view.NormalizedPosition().y, 0.0f, 1e-5f) << "clamped at the bottom end";
    EXPECT_FALSE(ui.Scroll({1000, 1000}, {0, 1}));
}

TEST_F(UiFixture, GamepadNavigatesTheTopmostCanvasAndSubmits)
{
    Canvas& menu = ui.CreateCanvas("menu");
    int clicks[3] = {};
    Button* row[3];
    for (int i = 0; i < 3; ++i) {
        // The buttons stand at x 100, 400 and 700 on one line, so right walks through them and up
        // finds nothing.
        row[i] = &AddButton(menu.Root(), "b", {100.0f + 300.0f * static_cast<float>(i), 100}, &clicks[i]);
    }
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Right));
    EXPECT_EQ(ui.Focused(), row[0]) << "the first press only shows the focus";
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Right));
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Right));
    EXPECT_FALSE(ui.Navigate(NavigationDirection::Right));
    EXPECT_FALSE(ui.Navigate(NavigationDirection::Up));
    EXPECT_TRUE(ui.Submit());
    EXPECT_EQ(clicks[2], 1);

    Canvas& dialog = ui.CreateCanvas("dialog", 1);
    int dialogClicks = 0;
    Button& ok = AddButton(dialog.Root(), "ok", {800, 500}, &dialogClicks);
    // The dialog lies above the menu, so the focus leaves the third menu button for the dialog's
    // only one.
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Left));
    EXPECT_EQ(ui.Focused(), &ok);
    auto& fade = dialog.Root().AddChild<CanvasGroup>("fade");
    fade.SetAlpha(0.0f);
    // Now the dialog has nothing that can take the focus, so it falls back to the menu, on the
    // button that had it before.
    ok.Interactable = false;
    EXPECT_TRUE(ui.Submit()) << "the press lands the focus back on the menu";
    EXPECT_EQ(ui.Focused(), row[2]);
    EXPECT_EQ(dialogClicks, 0);
    EXPECT_EQ(clicks[2], 1) << "and clicks nothing yet";
}

TEST_F(UiFixture, InteractableSliderFollowsThePointer)
{
    Canvas& canvas = ui.CreateCanvas("settings");
    auto& slider = canvas.Root().AddChild<Slider>("volume");
    slider.AnchorMin = slider.AnchorMax = slider.Pivot = {0, 0};
    slider.SizeDelta = {200, 40};
    EXPECT_FALSE(ui.PointerDown(1, {50, 20})) << "display-only bars do not take presses";
    slider.Interactable = true;
    slider.RaycastTarget = true;
    // On a bar 200 wide starting at 0, x 50 is a quarter of the way. Once pressed, the slider
    // follows the pointer beyond its own edge, where the value stops at 1.
    ui.PointerDown(1, {50, 20});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    ui.PointerMove(1, {500, 20});
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    ui.PointerUp(1, {500, 20});
}

} // namespace

namespace {

// What the observer hears, made again on a second context with the same widgets, clicks the
// same buttons: the observer hears each outside call exactly once, in order.
TEST(UiInputObserver, HeardCallsMadeAgainClickTheSameButtons)
{
    // The listeners hold the addresses of Left and Right in this very object, so a Screen has to
    // stay where it was built.
    struct Screen {
        UiContext Ui;
        int Left = 0, Right = 0;
        Screen()
        {
            Ui.SetScreenSize(1920, 1080);
            Canvas& canvas = Ui.CreateCanvas("menu");
            for (auto [name, x, clicks] : {std::tuple {"left", 100.0f, &Left}, std::tuple {"right", 600.0f, &Right}}) {
                auto& button = canvas.Root().AddChild<Button>(name);
                button.AnchorMin = button.AnchorMax = button.Pivot = {0, 0};
                button.AnchoredPosition = {x, 100.0f};
                button.SizeDelta = {200, 100};
                (void)button.OnClick.AddListener([clicks] { ++*clicks; });
            }
            Ui.ApplyLayouts();
        }
    };
    Screen played;
    std::vector<UiInputEvent> heard;
    played.Ui.SetInputObserver([&heard](const UiInputEvent& event) { heard.push_back(event); });
    played.Ui.PointerMove(UiContext::MousePointerId, {150, 150});
    played.Ui.PointerDown(UiContext::MousePointerId, {150, 150});
    played.Ui.PointerUp(UiContext::MousePointerId, {150, 150});
    (void)played.Ui.Navigate(NavigationDirection::Right);
    (void)played.Ui.Navigate(NavigationDirection::Right);
    (void)played.Ui.Submit();
    // Pressed over the right button but cancelled before any release, so Right stays at 1.
    played.Ui.PointerDown(7, {650, 150});
    played.Ui.CancelPointers();
    ASSERT_EQ(played.Left, 1);
    ASSERT_EQ(played.Right, 1);
    // The eight are a move, a press, a release, two navigations, a submit, the second press and
    // the cancel. Index 6 is thus the press by pointer 7.
    ASSERT_EQ(heard.size(), 8u) << "the move's own hover is part of the move";
    EXPECT_EQ(heard[0].What, UiInputEvent::Kind::PointerMove);
    EXPECT_EQ(heard[6].PointerId, 7);

    Screen again;
    for (const auto& event : heard)
        ApplyUiInput(again.Ui, event);
    EXPECT_EQ(again.Left, played.Left);
    EXPECT_EQ(again.Right, played.Right);
    // The two contexts have different widgets, so only the presence of a focus can be compared.
    EXPECT_EQ(again.Ui.Focused() != nullptr, played.Ui.Focused() != nullptr);

    played.Ui.SetInputObserver({});
    played.Ui.ClearHover();
    EXPECT_EQ(heard.size(), 8u) << "an empty observer hears nothing";
}

} // namespace
