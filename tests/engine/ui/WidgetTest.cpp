/*
 * Checks layout arithmetic, screen scaling, slider values, widget lifetime and event listeners by
 * their numbers alone, with no window or GL context. The geometry tests set anchors, pivots and
 * sizes, then compare the resulting rectangles with values worked out by hand, in a space where y
 * grows upwards. Tests that depend on stacking or on freeing destroyed widgets call the context's
 * Update first, because that is the step where both take effect. Each test builds its own widgets
 * or context, so no state passes between them.
 */
#include "engine/ui/UiContext.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::UiRect;

// Position is the lower-left corner, not the centre. The four checks are non-fatal, so one failure
// still reports the other components.
void ExpectRect(const UiRect& rect, glm::vec2 position, glm::vec2 size)
{
    EXPECT_NEAR(rect.Position.x, position.x, 1e-3f);
    EXPECT_NEAR(rect.Position.y, position.y, 1e-3f);
    EXPECT_NEAR(rect.Size.x, size.x, 1e-3f);
    EXPECT_NEAR(rect.Size.y, size.y, 1e-3f);
}

// The anchors pick a region of the parent, SizeDelta is added to that region's size, and the pivot
// point of the result lands at the anchor reference plus the position. For the top-right case the
// anchor is (400, 200), the offset moves the pivot to (395, 195), and taking off the full 40 by 30
// size gives (355, 165).
TEST(Widget, RectFollowsAnchorsPivotAndPosition)
{
    struct Case {
        const char* Name;
        glm::vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        glm::vec2 ExpectedPosition, ExpectedSize;
    };
    // Parent rectangle: (0, 0) to (400, 200).
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75}, {100, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {355, 165}, {40, 30}},
        {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {380, 180}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {0, 140}, {400, 60}},
    };
    for (const Case& c : cases) {
        // A failure inside ExpectRect reports a line of that helper, so the trace is what tells
        // which row failed.
        SCOPED_TRACE(c.Name);
        Engine::Widget widget("w");
        widget.AnchorMin = c.AnchorMin;
        widget.AnchorMax = c.AnchorMax;
        widget.Pivot = c.Pivot;
        widget.AnchoredPosition = c.Position;
        widget.SizeDelta = c.SizeDelta;
        ExpectRect(widget.LocalRect({{0, 0}, {400, 200}}), c.ExpectedPosition, c.ExpectedSize);
    }
}

TEST(Widget, ScaleAppliesAboutPivotToSubtreeAndSizeKeepsAnchors)
{
    Engine::UiContext ui;
    ui.SetScreenSize(1920, 1080);
    Engine::Canvas& canvas = ui.CreateCanvas("c");
    auto& card = canvas.Root().AddChild<Engine::Widget>("card");
    card.SizeDelta = {200, 100};
    card.LocalScale = {1.5f, 1.5f};
    auto& badge = card.AddChild<Engine::Widget>("badge");
    badge.AnchorMin = badge.AnchorMax = badge.Pivot = {0, 0};
    badge.SizeDelta = {20, 10};
    // The card grows about its centre (960, 540); the badge at the card's corner grows with it.
    ExpectRect(card.CanvasRect(), {810, 465}, {300, 150});
    // The badge has no scale of its own: its 20 by 10 size becomes 30 by 15 purely through the
    // card's 1.5.
    ExpectRect(badge.CanvasRect(), {810, 465}, {30, 15});

    // A bar of 256 units at 100 health is 384 at 150; with stretched anchors the size delta absorbs it.
    auto& bar = canvas.Root().AddChild<Engine::Widget>("bar");
    bar.SizeDelta = {256, 28};
    bar.SetSizeWithCurrentAnchors(Engine::UiAxis::Horizontal, 150.0f / 100.0f * 256.0f);
    EXPECT_FLOAT_EQ(bar.RectSize().x, 384.0f);
    EXPECT_FLOAT_EQ(bar.RectSize().y, 28.0f);
    bar.AnchorMin = {0.25f, 0.5f};
    bar.AnchorMax = {0.75f, 0.5f};
    // The anchors now span half of the 1920 unit canvas, 960 units, so a width of 1000 leaves a
    // size delta of 40.
    bar.SetSizeWithCurrentAnchors(Engine::UiAxis::Horizontal, 1000.0f);
    EXPECT_FLOAT_EQ(bar.RectSize().x, 1000.0f);
    EXPECT_FLOAT_EQ(bar.SizeDelta.x, 40.0f);
    // A NaN size is ignored and the width set before it stays.
    bar.SetSizeWithCurrentAnchors(Engine::UiAxis::Horizontal, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar.RectSize().x, 1000.0f);
}

// The reference is 1920 by 1080, so a 2400 by 1080 screen gives 1.25 by width and 1 by height. The
// even blend averages the inverses, 0.8 and 1, to 0.9 and yields 1 / 0.9; averaging the factors
// themselves would give 1.125 and fail the tolerance. An empty screen falls back to 1.
TEST(CanvasScaler, ScaleFactorForScreens)
{
    struct Case {
        const char* Name;
        Engine::ScreenMatchMode Mode;
        float Match;
        glm::vec2 Screen;
        float Expected;
    };
    const Case cases[] = {
        {"same aspect, smaller", Engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {1280, 720}, 2.0f / 3.0f},
        {"wide phone, width", Engine::ScreenMatchMode::MatchWidthOrHeight, 0.0f, {2400, 1080}, 1.25f},
        {"wide phone, height", Engine::ScreenMatchMode::MatchWidthOrHeight, 1.0f, {2400, 1080}, 1.0f},
        {"wide phone, blend", Engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2400, 1080}, 1.0f / 0.9f},
        {"match above 1 clamps", Engine::ScreenMatchMode::MatchWidthOrHeight, 3.0f, {2400, 1080}, 1.0f},
        {"expand", Engine::ScreenMatchMode::Expand, 0.0f, {2400, 1080}, 1.0f},
        {"shrink", Engine::ScreenMatchMode::Shrink, 0.0f, {2400, 1080}, 1.25f},
        {"empty screen", Engine::ScreenMatchMode::MatchWidthOrHeight, 0.5f, {0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::CanvasScaler scaler;
        scaler.MatchMode = c.Mode;
        scaler.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(scaler.ScaleFactor(c.Screen), c.Expected, 1e-5f);
    }
}

TEST(Slider, ValueStaysInRangeAndNotifiesChanges)
{
    Engine::Slider slider("bar");
    int notified = 0;
    (void)slider.OnValueChanged.AddListener([&](float) { ++notified; });
    slider.SetValue(1.7f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    // NaN neither changes the value nor notifies, so the count stays at the one call made by the
    // clamped 1.7.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(notified, 1);

    slider.SetWholeNumbers(true);
    // The maximum has to grow before the next value is set, or 3.4 would be clamped to the old
    // limit of 1.
    slider.SetMaxValue(5.0f);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.6f);
    slider.SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.0f) << "a smaller range re-clamps the value";

    slider.SetMaxValue(0.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.0f) << "an empty range shows an empty bar";
}

// Checks that stacking runs from the top down.
TEST(LayoutGroup, StacksChildrenAndFitsContent)
{
    Engine::UiContext ui;
    ui.SetScreenSize(1920, 1080);
    Engine::Canvas& canvas = ui.CreateCanvas("c");
    auto& column = canvas.Root().AddChild<Engine::LayoutGroup>("column", Engine::UiAxis::Vertical);
    column.SizeDelta = {300, 0};
    column.Padding = {10, 20, 5, 15};
    column.Spacing = 4;
    column.StretchCross = true;
    column.FitContent = true;
    auto& a = column.AddChild<Engine::Widget>("a");
    a.SizeDelta.y = 50;
    auto& hidden = column.AddChild<Engine::Widget>("hidden");
    // An inactive child takes neither a slot nor a gap: the fitted height counts a single spacing
    // of 4 and comes to 104.
    hidden.SetActive(false);
    auto& b = column.AddChild<Engine::Widget>("b");
    b.SizeDelta.y = 30;
    ui.Update(0.0f);

    EXPECT_FLOAT_EQ(column.SizeDelta.y, 5 + 50 + 4 + 30 + 15);
    const UiRect columnRect = column.CanvasRect();
    const UiRect rectA = a.CanvasRect();
    const UiRect rectB = b.CanvasRect();
    EXPECT_FLOAT_EQ(rectA.Max().y, columnRect.Max().y - 5);
    EXPECT_FLOAT_EQ(rectB.Max().y, rectA.Min().y - 4);
    EXPECT_FLOAT_EQ(rectA.Min().x, columnRect.Min().x + 10);
    // The stretched width is the column's 300 less the left and right padding, 10 and 20.
    EXPECT_FLOAT_EQ(rectA.Size.x, 300 - 30);

    auto& row = canvas.Root().AddChild<Engine::LayoutGroup>("row", Engine::UiAxis::Horizontal);
    row.Spacing = 10;
    row.CrossAlignment = Engine::LayoutAlignment::Start;
    auto& m1 = row.AddChild<Engine::Widget>("m1");
    m1.SizeDelta = {20, 20};
    auto& m2 = row.AddChild<Engine::Widget>("m2");
    m2.SizeDelta = {20, 20};
    // The row was added after the first update, so it needs another before its children's
    // rectangles are read.
    ui.Update(0.0f);
    EXPECT_FLOAT_EQ(m2.CanvasRect().Min().x, m1.CanvasRect().Max().x + 10);
    // Across a horizontal row, Start means the top edge.
    EXPECT_FLOAT_EQ(m1.CanvasRect().Max().y, row.CanvasRect().Max().y);
}

TEST(Widget, DestroyIsDeferredAndSearchFollowsHierarchyOrder)
{
    Engine::UiContext ui;
    Engine::Canvas& canvas = ui.CreateCanvas("c");
    auto& panel = canvas.Root().AddChild<Engine::Widget>("panel");
    // This slider sits one level deeper than the next one, yet must be found first, which tells a
    // depth-first search from a breadth-first one.
    auto& first = panel.AddChild<Engine::Widget>("group").AddChild<Engine::Slider>("health");
    auto& second = panel.AddChild<Engine::Slider>("experience");
    std::vector<Engine::Slider*> sliders;
    panel.CollectInChildren(sliders);
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_EQ(sliders[0], &first);
    EXPECT_EQ(sliders[1], &second);
    EXPECT_EQ(panel.FindInChildren<Engine::Slider>(), &first);

    // Destroys the group, not the slider, so the slider turns inactive through its parent. After
    // the update below, the reference to it must not be used.
    panel.Child(0).Destroy();
    EXPECT_FALSE(first.ActiveInHierarchy());
    EXPECT_EQ(panel.ChildCount(), 2u) << "freed only at the next update";
    ui.Update(0.0f);
    EXPECT_EQ(panel.ChildCount(), 1u);
    EXPECT_EQ(&panel.Child(0), &second);
    canvas.Root().Destroy();
    EXPECT_TRUE(canvas.Root().ActiveInHierarchy()) << "the root cannot be destroyed";
}

TEST(UiEvent, ListenerRemovedDuringInvokeRunsOnceThenNever)
{
    Engine::UiEvent<> event;
    int calls = 0;
    Engine::UiListenerId second = 0;
    // The second id exists only after the next AddListener, so the lambda captures the variable by
    // reference and reads it when invoked.
    const Engine::UiListenerId first = event.AddListener([&] { event.RemoveListener(second); ++calls; });
    second = event.AddListener([&] { ++calls; });
    event.Invoke();
    // The second listener still runs in the pass that removes it, hence two calls.
    EXPECT_EQ(calls, 2);
    event.Invoke();
    // Only the first listener is left; removing the already removed id again does no harm.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(first));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

} // namespace
