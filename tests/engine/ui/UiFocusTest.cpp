// Keyboard and gamepad focus on small hand-built screens: spatial moves, what the focus skips,
// where it starts, how it follows windows, sliders, toggles and scroll views, and the navigator
// that turns the frame's keys, pad buttons and stick into those moves.
#include "engine/input/InputState.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiNavigator.h"

#include "support/FrameStep.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

using namespace Engine;

constexpr glm::vec2 ButtonSize{200.0f, 100.0f};

using ButtonGrid = std::array<std::array<Button*, 3>, 3>;

// Lays out like a plain rectangle: position is the lower-left corner and the size is fixed.
// Without a counter no listener is added; with one, the counter must outlive the button.
Button& AddButton(Widget& parent, const std::string& name, glm::vec2 position, int* clicks = nullptr)
{
    auto& button = parent.AddChild<Button>(name);
    button.AnchorMin = button.AnchorMax = button.Pivot = {0, 0};
    button.AnchoredPosition = position;
    button.SizeDelta = ButtonSize;
    if (clicks)
        (void)button.OnClick.AddListener([clicks] { ++*clicks; });
    return button;
}

// A bar the player can move, 400 x 40 at (500, 300).
Slider& AddSlider(Widget& parent)
{
    auto& slider = parent.AddChild<Slider>("volume");
    slider.AnchorMin = slider.AnchorMax = slider.Pivot = {0, 0};
    slider.AnchoredPosition = {500, 300};
    slider.SizeDelta = {400, 40};
    slider.Interactable = true;
    return slider;
}

// A 3 x 3 grid, row 0 at the bottom: grid[row][column].
ButtonGrid BuildGrid(Widget& parent)
{
    // Columns are 300 apart and rows 200, starting at (100, 100), so grid[1][1] stands at (400,
    // 300). Higher rows are higher on the screen.
    ButtonGrid grid{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            grid[row][column] = &AddButton(parent, fmt::format("r{}c{}", row, column),
                                           {100.0f + 300.0f * column, 100.0f + 200.0f * row});
    return grid;
}

// Puts the focus on a widget and shows it (showing keeps a valid focus where it is).
void ShowFocusOn(UiContext& ui, Selectable& selectable)
{
    // Setting the focus does not show it. While it is hidden, a first navigation press only shows
    // it, so the direction sent here does not matter. A failed assertion leaves this helper but
    // not the calling test.
    ui.SetFocused(&selectable);
    if (!ui.FocusVisible()) {
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Up));
    }
    ASSERT_EQ(ui.Focused(), &selectable);
}

// A 1920x1080 screen at the reference resolution, so canvas units are pixels.
struct Screen {
    // For tests that run a table of cases: a fresh context for each one keeps focus and hover from
    // leaking into the next.
    Screen() { Ui.SetScreenSize(1920, 1080); }
    void Frame() { Ui.Update(VostremarTest::FrameSecondsFloat); }
    UiContext Ui;
};

struct FocusFixture : ::testing::Test {
    FocusFixture() { ui.SetScreenSize(1920, 1080); }
    void FocusAndShow(Selectable& selectable) { ShowFocusOn(ui, selectable); }
    // Focus changes caused by fading, disabling or destroying widgets are picked up by the
    // context's update, so tests call this after such a change.
    void Frame() { ui.Update(VostremarTest::FrameSecondsFloat); }

    UiContext ui;
};

TEST_F(FocusFixture, MovesGoToTheNearestReachableWidgetInTheDirection)
{
    struct Case {
        const char* Name;
        // Takes the middle button out of reach in one particular way. Left empty in the one case
        // where it stays reachable.
        std::function<void(Button& middle, CanvasGroup& group)> MakeUnreachable;
    };
    const Case cases[] = {
        {"reachable", nullptr},
        {"not interactable", [](Button& middle, CanvasGroup&) { middle.Interactable = false; }},
        {"inactive", [](Button& middle, CanvasGroup&) { middle.SetActive(false); }},
        {"kept out of the focus", [](Button& middle, CanvasGroup&) { middle.Navigable = false; }},
        {"under a faded group", [](Button&, CanvasGroup& group) { group.SetAlpha(0.2f); }},
        {"under a group that is not interactable", [](Button&, CanvasGroup& group) { group.Interactable = false; }},
        {"under a group that lets presses through", [](Button&, CanvasGroup& group) { group.BlocksRaycasts = false; }},
        {"destroyed", [](Button& middle, CanvasGroup&) { middle.Destroy(); }},
    };
    // Nothing updates the context between the change and the moves, so even a button that was just
    // destroyed has to be skipped at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Screen screen;
        UiContext& ui = screen.Ui;
        Canvas& canvas = ui.CreateCanvas(c.Name);
        const ButtonGrid grid = BuildGrid(canvas.Root());
        // The middle button sits alone in a group of its own, for the group cases.
        auto& group = canvas.Root().AddChild<CanvasGroup>("group");
        // Stands exactly where grid[1][1] does, and that one is switched off below, so one button
        // at most can answer at the centre.
        Button& middle = AddButton(group, "middle", {400.0f, 300.0f});
        grid[1][1]->SetActive(false);
        if (c.MakeUnreachable)
            c.MakeUnreachable(middle, group);
        const bool reachable = c.MakeUnreachable == nullptr;

        // With the middle gone the move goes on to the far end of the same row, two columns away,
        // rather than to a nearer button in another row.
        ShowFocusOn(ui, *grid[1][0]);
        EXPECT_TRUE(ui.Navigate(NavigationDirection::Right));
        EXPECT_EQ(ui.Focused(), reachable ? &middle : grid[1][2]) << "straight ahead beats the diagonals";
        ShowFocusOn(ui, *grid[0][1]);
        EXPECT_TRUE(ui.Navigate(NavigationDirection::Up));
        EXPECT_EQ(ui.Focused(), reachable ? &middle : grid[2][1]);
        // This starts from wherever the move up ended: from the middle it leads to grid[1][0],
        // from grid[2][1] to grid[2][0].
        EXPECT_TRUE(ui.Navigate(NavigationDirection::Left));
        EXPECT_EQ(ui.Focused(), reachable ? grid[1][0] : grid[2][0]);
        // In the top right corner both moves are refused, and the focus stays where it was.
        ShowFocusOn(ui, *grid[2][2]);
        EXPECT_FALSE(ui.Navigate(NavigationDirection::Right)) << "nothing further right";
        EXPECT_FALSE(ui.Navigate(NavigationDirection::Up));
        EXPECT_EQ(ui.Focused(), grid[2][2]);
    }
}

// Rows of settings with their controls at the right: a bar ends short of the row's edge, a
// switch sits at the edge. Down walks every row, the next row's control first, even where a
// control further down lines up better.
TEST_F(FocusFixture, DownAColumnOfRowsVisitsEveryRowThoughTheirControlsDoNotLineUp)
{
    Canvas& canvas = ui.CreateCanvas("settings");
    std::vector<Selectable*> rows;
    for (int i = 0; i < 4; ++i) {
        // Rows are 96 apart, at y 800, 704, 608 and 512.
        const float y = 800.0f - 96.0f * static_cast<float>(i);
        Selectable* control = nullptr;
        if (i % 2 == 0) {
            Slider& bar = AddSlider(canvas.Root());
            // The bar spans x 696 to 976, ending 24 short of the edge at 1000. The switch spans
            // 876 to 1000, so their centres are 102 apart. The next bar lines up exactly but is
            // two rows away, and the switch in between must still win.
            bar.AnchoredPosition = {1000.0f - 24.0f - 280.0f, y};
            bar.SizeDelta = {280.0f, 34.0f};
            control = &bar;
        } else {
            auto& toggle = canvas.Root().AddChild<Toggle>("switch");
            toggle.AnchorMin = toggle.AnchorMax = toggle.Pivot = {0, 0};
            // Lowered by 15 because the switch is 64 high and the bar 34: both centres then lie 17
            // above y.
            toggle.AnchoredPosition = {1000.0f - 124.0f, y - 15.0f};
            toggle.SizeDelta = {124.0f, 64.0f};
            control = &toggle;
        }
        rows.push_back(control);
    }
    Frame();
    FocusAndShow(*rows[0]);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Down));
        EXPECT_EQ(ui.Focused(), rows[i]) << "row " << i;
    }
    // The test lowers i before the body runs, so this visits 2, 1 and 0 and ends without the
    // unsigned index going below zero.
    for (std::size_t i = rows.size() - 1; i-- > 0;) {
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Up));
        EXPECT_EQ(ui.Focused(), rows[i]) << "row " << i << " on the way up";
    }
}

// The focus has two states, where it is and whether it shows. A key or pad press on a hidden focus
// is spent on showing it, and a real pointer action hides it again.
TEST_F(FocusFixture, TheFirstKeyShowsTheFocusWithoutPressingAndTheMouseHidesIt)
{
    Canvas& canvas = ui.CreateCanvas("menu");
    const ButtonGrid Grid = BuildGrid(canvas.Root());
    int clicks = 0;
    (void)Grid[2][0]->OnClick.AddListener([&clicks] { ++clicks; });
    Frame();
    EXPECT_FALSE(ui.FocusVisible());

    EXPECT_TRUE(ui.Submit()) << "the first Enter only shows where the focus is";
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.FocusVisible());
    EXPECT_EQ(ui.Focused(), Grid[2][0]) << "the top-left widget without a FirstFocus one";
    EXPECT_TRUE(ui.Submit());
    EXPECT_EQ(clicks, 1);

    const glm::vec2 overMiddle = Grid[1][1]->CanvasRect().Center();
    // The first move gives the mouse a place. The second is only about two units away and leaves
    // the focus showing, while the third is 30 away and hides it.
    ui.PointerMove(UiContext::MousePointerId, overMiddle);
    ui.PointerMove(UiContext::MousePointerId, overMiddle + glm::vec2(2.0f, 1.0f));
    EXPECT_TRUE(ui.FocusVisible()) << "a nudge of the desk is not taking the mouse";
    ui.PointerMove(UiContext::MousePointerId, overMiddle + glm::vec2(30.0f, 0.0f));
    EXPECT_FALSE(ui.FocusVisible());
    // At (530, 350) the pointer is still over the middle button, so the focus appears there
    // instead of on its old widget. Only the next press moves it down.
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Down));
    EXPECT_EQ(ui.Focused(), Grid[1][1]) << "shown again where the pointer rests";
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Down));
    EXPECT_EQ(ui.Focused(), Grid[0][1]);

    // The point is over no button, so any touch hides the focus, not just one that hits a widget.
    ui.PointerDown(3, {5.0f, 5.0f});
    ui.PointerUp(3, {5.0f, 5.0f});
    EXPECT_FALSE(ui.FocusVisible()) << "a touch hides it too";
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusFixture, AScreenStartsOnItsFirstFocusWidgetOrItsTopLeftOne)
{
    struct Case {
        const char* Name;
        int FlaggedRow, FlaggedColumn; // -1: none
        int ExpectedRow, ExpectedColumn;
    };
    // Row 2, column 0 is the top left button, the fallback when there is no hint or the hinted
    // widget cannot take the focus.
    const Case cases[] = {
        {"no hint", -1, -1, 2, 0},
        {"a hint low on the right", 0, 2, 0, 2},
        {"a hint on a disabled widget is passed over", 1, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Screen screen;
        const ButtonGrid grid = BuildGrid(screen.Ui.CreateCanvas("menu").Root());
        if (c.FlaggedRow >= 0)
            grid[c.FlaggedRow][c.FlaggedColumn]->FirstFocus = true;
        // The case is recognised by the word "disabled" in its name, so renaming it would change
        // what is tested.
        if (std::string(c.Name).find("disabled") != std::string::npos)
            grid[c.FlaggedRow][c.FlaggedColumn]->Interactable = false;
        // The direction has no effect, as the first press only shows the focus at its starting
        // place.
        EXPECT_TRUE(screen.Ui.Navigate(NavigationDirection::Left));
        EXPECT_EQ(screen.Ui.Focused(), grid[c.ExpectedRow][c.ExpectedColumn]);
    }
}

// Which canvas has the focus depends on how far the window has faded in. At 0.3 and 0.4 it stays
// with the menu, at 0.6 and above it belongs to the window.
TEST_F(FocusFixture, AWindowKeepsTheFocusAndHandsItBackWhenItCloses)
{
    Canvas& menu = ui.CreateCanvas("menu");
    Button& play = AddButton(menu.Root(), "play", {100, 700});
    Button& settings = AddButton(menu.Root(), "settings", {100, 500});
    AddButton(menu.Root(), "quit", {100, 300});
    // Its order of 5 puts it above the menu, which is what lets it claim the focus once it is
    // visible enough.
    Canvas& window = ui.CreateCanvas("window", 5);
    auto& fade = window.Root().AddChild<CanvasGroup>("fade");
    fade.SetAlpha(0.0f);
    Button& music = AddButton(fade, "music", {900, 600});
    Button& close = AddButton(fade, "close", {900, 400});
    Frame();
    FocusAndShow(settings);

    fade.SetAlpha(0.3f);
    Frame();
    EXPECT_EQ(ui.Focused(), &settings) << "a window still fading in does not take the focus";
    fade.SetAlpha(0.6f);
    Frame();
    EXPECT_EQ(ui.Focused(), &music) << "a shown focus moves onto the window by itself";
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Down));
    EXPECT_EQ(ui.Focused(), &close);
    // The menu buttons do lie to the left, but while the window holds the focus they are not
    // considered.
    EXPECT_FALSE(ui.Navigate(NavigationDirection::Left)) << "the screen below is out of reach";
    EXPECT_FALSE(ui.Navigate(NavigationDirection::Down));

    fade.SetAlpha(0.4f);
    Frame();
    EXPECT_EQ(ui.Focused(), &settings) << "back on the button that opened the window";
    // Moves the menu's own focus on to "play", so the second return below has to lead there and
    // not to "settings".
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Up));
    EXPECT_EQ(ui.Focused(), &play);

    // The window had "close" focused when it faded out. That is not remembered, whereas the menu's
    // place is.
    fade.SetAlpha(1.0f);
    Frame();
    EXPECT_EQ(ui.Focused(), &music) << "a window opened again starts at its first widget";
    // Destroying the window hands the focus back just as fading it out did.
    window.Destroy();
    Frame();
    EXPECT_EQ(ui.Focused(), &play);
}

TEST_F(FocusFixture, AFocusThatGoesAwayMovesToItsNearestNeighbour)
{
    Canvas& shop = ui.CreateCanvas("shop");
    // The top left widget, where a fresh start would put the focus. Landing here would mean that
    // the lost place was ignored.
    AddButton(shop.Root(), "back", {100, 900});
    Button& first = AddButton(shop.Root(), "first", {600, 700});
    Button& second = AddButton(shop.Root(), "second", {600, 500});
    Button& third = AddButton(shop.Root(), "third", {600, 300});
    Frame();
    FocusAndShow(second);
    second.Interactable = false; // bought the last level it had
    Frame();
    // Both neighbours are 200 away from the lost button, so either one is right.
    EXPECT_TRUE(ui.Focused() == &first || ui.Focused() == &third) << "a neighbour, not the top-left back button";

    ui.SetFocused(&third);
    // The second button is still disabled, so the nearest one left is the first, 400 above. The
    // back button is much further off.
    third.SetActive(false);
    Frame();
    EXPECT_EQ(ui.Focused(), &first);
}

TEST_F(FocusFixture, SlidersMoveAlongTheirBarAndTogglesFlipOnSubmit)
{
    struct Case {
        const char* Name;
        SliderDirection Direction;
        // A Step of 0 means the slider picks its own: 0.1 on a bar from 0 to 1, or 1 with whole
        // numbers.
        float Min, Max, Step;
        bool WholeNumbers;
        float Start;
        NavigationDirection Press;
        float Expected;
    };
    // Right moves towards the right end of the bar, which lowers a bar that fills from the right:
    // 0.5 becomes 0.4. A step of 0.1 down from 0.05 stops at 0.
    const Case cases[] = {
        {"right raises", SliderDirection::LeftToRight, 0.0f, 1.0f, 0.0f, false, 0.5f, NavigationDirection::Right, 0.6f},
        {"left lowers to the end", SliderDirection::LeftToRight, 0.0f, 1.0f, 0.0f, false, 0.05f, NavigationDirection::Left, 0.0f},
        {"a bar filling from the right", SliderDirection::RightToLeft, 0.0f, 1.0f, 0.0f, false, 0.5f, NavigationDirection::Right, 0.4f},
        {"whole numbers step by one", SliderDirection::LeftToRight, 0.0f, 3.0f, 0.0f, true, 1.0f, NavigationDirection::Right, 2.0f},
        {"its own step", SliderDirection::LeftToRight, 0.0f, 100.0f, 5.0f, false, 50.0f, NavigationDirection::Left, 45.0f},
        {"a standing bar answers up", SliderDirection::BottomToTop, 0.0f, 1.0f, 0.0f, false, 0.5f, NavigationDirection::Up, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Screen screen;
        UiContext& ui = screen.Ui;
        Slider& slider = AddSlider(ui.CreateCanvas("settings").Root());
        slider.Direction = c.Direction;
        slider.SetWholeNumbers(c.WholeNumbers);
        // The range goes in before the value, since a start of 50 lies outside the 0 to 1 that a
        // new slider has.
        slider.SetMinValue(c.Min);
        slider.SetMaxValue(c.Max);
        slider.NavigationStep = c.Step;
        slider.SetValue(c.Start);
        // This sends an up press to show the focus. Were that press to move the standing bar too,
        // its value would end at 0.7 instead of 0.6.
        ShowFocusOn(ui, slider);
        EXPECT_TRUE(ui.Navigate(c.Press));
        EXPECT_NEAR(slider.Value(), c.Expected, 1e-5f);
        // A press along the bar is spent on the value, so the focus does not move on as well.
        EXPECT_EQ(ui.Focused(), &slider);
    }

    // Across the bar the keys move the focus; Submit flips a toggle and leaves a slider be.
    Canvas& canvas = ui.CreateCanvas("row");
    Slider& slider = AddSlider(canvas.Root());
    slider.SetValue(0.3f);
    auto& toggle = canvas.Root().AddChild<Toggle>("music");
    toggle.AnchorMin = toggle.AnchorMax = toggle.Pivot = {0, 0};
    // Above the lying bar, so up and down cross the bar and move the focus instead of the value.
    toggle.AnchoredPosition = {650, 600};
    Frame();
    FocusAndShow(slider);
    // False means that the press was not used, as a slider has nothing to submit.
    EXPECT_FALSE(ui.Submit());
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Up));
    EXPECT_EQ(ui.Focused(), &toggle);
    EXPECT_TRUE(ui.Submit());
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(ui.Submit());
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_TRUE(ui.Navigate(NavigationDirection::Down));
    EXPECT_EQ(ui.Focused(), &slider);
}

// Walks down and up a list that is taller than its view. The view must scroll just enough at each
// step and never beyond its ends.
TEST_F(FocusFixture, TheFocusScrollsItsListToStayInSight)
{
    Canvas& canvas = ui.CreateCanvas("list");
    auto& view = canvas.Root().AddChild<ScrollView>("upgrades");
    view.AnchorMin = view.AnchorMax = view.Pivot = {0, 0};
    view.AnchoredPosition = {200, 200};
    // Items are 100 high with gaps of 10, so exactly three fit into 320. All eight need 870, which
    // leaves 550 to scroll.
    view.SizeDelta = {400, 320};
    // An elastic list can be pulled past its ends and then springs back, so scrolling too far
    // would show up in the frames run after the last item.
    view.Movement = ScrollMovement::Elastic;
    view.Content().Spacing = 10.0f;
    std::vector<Button*> items;
    for (int i = 0; i < 8; ++i) {
        auto& item = view.Content().AddChild<Button>(fmt::format("item{}", i));
        item.SizeDelta = {0, 100};
        items.push_back(&item);
    }
    Frame();
    // Compares the vertical edges in canvas units, with a little room for rounding. An item cut
    // off at either edge does not count as in sight.
    const auto inSight = [&view](const Widget& widget) {
        const UiRect shown = view.CanvasRect();
        const UiRect rect = widget.CanvasRect();
        return rect.Min().y >= shown.Min().y - 0.01f && rect.Max().y <= shown.Max().y + 0.01f;
    };
    FocusAndShow(*items[0]);
    EXPECT_FALSE(inSight(*items[4]));
    for (int i = 1; i < 8; ++i) {
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Down));
        ASSERT_EQ(ui.Focused(), items[i]);
        EXPECT_TRUE(inSight(*items[i])) << "item " << i;
    }
    EXPECT_NEAR(view.NormalizedPosition().y, 0.0f, 1e-4f) << "the last item brings the list to its end, no further";
    // Gives a spring time to act. If the list had been moved to a place it does not accept, the
    // last item would slide out of view here.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(inSight(*items[7])) << "the list does not spring away from the focus";
    // Seven moves lead from the last item back to the first, and the list must be at its top
    // again.
    for (int i = 6; i >= 0; --i)
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Up));
    EXPECT_NEAR(view.NormalizedPosition().y, 1.0f, 1e-4f);
}

// The navigator on a column of three buttons, one frame at a time.
struct NavigatorFixture : FocusFixture {
    NavigatorFixture()
    {
        Canvas& canvas = ui.CreateCanvas("menu");
        // The buttons stand at y 700, 500 and 300, so moving down raises the index.
        for (int i = 0; i < 3; ++i)
            Column[i] = &AddButton(canvas.Root(), fmt::format("b{}", i), {100.0f, 700.0f - 200.0f * i}, &Clicks[i]);
        Frame();
    }
    // One frame: the source's changes, then the navigator, then the UI's own step.
    void Run(const std::function<void(InputState&)>& source = nullptr, float seconds = VostremarTest::FrameSecondsFloat)
    {
        // Starts the new input frame before the source acts, so its presses count as made in this
        // frame. The navigator must come after the source to see them.
        input.BeginFrame();
        if (source)
            source(input);
        navigator.Step(input, ui, seconds);
        ui.Update(seconds);
    }
    // Gives -1 when the focus is on none of the three buttons, or there is no focus.
    [[nodiscard]] int FocusedIndex() const
    {
        for (int i = 0; i < 3; ++i)
            if (ui.Focused() == Column[i])
                return i;
        return -1;
    }

    InputState input;
    UiNavigator navigator;
    std::array<Button*, 3> Column{};
    std::array<int, 3> Clicks{};
};

TEST_F(NavigatorFixture, ArrowsPadAndStickMoveTheFocusAndRepeatWhileHeld)
{
    struct Case {
        const char* Name;
        // Push starts holding the control and Let releases it. Between the two, frames without a
        // source keep it held.
        std::function<void(InputState&)> Push, Let;
    };
    // The stick leans slightly to the right as well, and its larger downward part must decide the
    // direction.
    const Case cases[] = {
        {"arrow key", [](InputState& s) { s.PressKey(Key::Down); }, [](InputState& s) { s.ReleaseKey(Key::Down); }},
        {"d-pad", [](InputState& s) { s.PressPadButton(GamepadButton::DPadDown); },
         [](InputState& s) { s.ReleasePadButton(GamepadButton::DPadDown); }},
        {"left stick", [](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.1f, -0.9f}); },
         [](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, 0.0f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case begins with a hidden focus on the top button, so the first push is spent on
        // showing it and the first real move comes from the repeat.
        ui.HideFocus();
        ui.SetFocused(Column[0]);
        Run(c.Push);
        EXPECT_TRUE(ui.FocusVisible()) << "the first push shows the focus";
        EXPECT_EQ(FocusedIndex(), 0);
        // Two frames short of the delay, so rounding cannot bring the repeat into this loop. The
        // four frames after it carry the hold across the delay.
        const int framesBeforeRepeat = static_cast<int>(UiNavigator::RepeatDelaySeconds / VostremarTest::FrameSecondsFloat) - 2;
        for (int i = 0; i < framesBeforeRepeat; ++i)
            Run();
        EXPECT_EQ(FocusedIndex(), 0) << "held, but not yet long enough to repeat";
        for (int i = 0; i < 4; ++i)
            Run();
        EXPECT_EQ(FocusedIndex(), 1) << "the repeat";
        // Six more frames are enough for the next step, so the interval between repeats is much
        // shorter than the first delay.
        for (int i = 0; i < 6; ++i)
            Run();
        EXPECT_EQ(FocusedIndex(), 2) << "then one step per interval";
        Run(c.Let);
        // A new press after a release would move at once if there were anywhere to go. From the
        // bottom button it stays put.
        Run(c.Push);
        EXPECT_EQ(FocusedIndex(), 2) << "the bottom is the end";
        // Leaves nothing held, so the next case begins with a fresh push.
        Run(c.Let);
    }
    // The stick lets go only below the release threshold, so resting near the press threshold
    // does not step again.
    ui.SetFocused(Column[0]);
    // The focus is still showing from the cases above, so this push moves it straight away.
    Run([](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, -0.6f}); });
    EXPECT_EQ(FocusedIndex(), 1);
    // Easing back to 0.4 does not count as letting go, so the second push to 0.6 is still the same
    // press. At 0.2 below the stick is released, and the next push steps again.
    Run([](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, -0.4f}); });
    Run([](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, -0.6f}); });
    EXPECT_EQ(FocusedIndex(), 1);
    Run([](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, -0.2f}); });
    Run([](InputState& s) { s.SetJoystickDirection(Joystick::Left, {0.0f, -0.6f}); });
    EXPECT_EQ(FocusedIndex(), 2);
}

TEST_F(NavigatorFixture, MenuPressesAreTakenFromTheGameAndBGoesBack)
{
    // The first press only shows the focus, yet it is still taken away, so the game does not act
    // on it in the same frame.
    Run([](InputState& s) { s.PressKey(Key::Enter); });
    EXPECT_TRUE(ui.FocusVisible());
    EXPECT_EQ(Clicks[0], 0);
    EXPECT_FALSE(input.KeyDown(Key::Enter)) << "the menus used it";
    Run([](InputState& s) {
        s.ReleaseKey(Key::Enter);
        s.PressKey(Key::Down);
    });
    EXPECT_FALSE(input.KeyDown(Key::Down));
    EXPECT_TRUE(input.KeyHeld(Key::Down)) << "held keys stay held";
    // The pad's A button submits like Enter. The focus was moved to the second button by the Down
    // press, so that one gets the click.
    Run([](InputState& s) {
        s.ReleaseKey(Key::Down);
        s.PressPadButton(GamepadButton::A);
    });
    EXPECT_EQ(Clicks[1], 1);
    EXPECT_FALSE(input.PadButtonDown(GamepadButton::A));
    Run([](InputState& s) {
        s.ReleasePadButton(GamepadButton::A);
        s.PressPadButton(GamepadButton::B);
    });
    EXPECT_TRUE(input.KeyDown(Key::Escape)) << "B is the back key in the menus";
    // Escape is reported as pressed in this frame only, without being held, so no release has to
    // follow. The B press itself is taken away.
    EXPECT_FALSE(input.KeyHeld(Key::Escape));
    EXPECT_FALSE(input.PadButtonDown(GamepadButton::B));
    Run([](InputState& s) { s.ReleasePadButton(GamepadButton::B); });
    // On the bottom button the move down is refused, and a refused press is left in the input for
    // others to read.
    ui.SetFocused(Column[2]);
    Run([](InputState& s) { s.PressPadButton(GamepadButton::DPadDown); });
    EXPECT_TRUE(input.PadButtonDown(GamepadButton::DPadDown)) << "a move past the end stays the screen's, to scroll";
    Run([](InputState& s) { s.ReleasePadButton(GamepadButton::DPadDown); });

    // Without a menu up, the same presses are the game's.
    for (Button* button : Column)
        button->SetActive(false);
    Run([](InputState& s) {
        s.PressKey(Key::Enter);
        s.PressKey(Key::Up);
        s.PressPadButton(GamepadButton::B);
    });
    EXPECT_TRUE(input.KeyDown(Key::Enter));
    EXPECT_TRUE(input.KeyDown(Key::Up));
    EXPECT_TRUE(input.PadButtonDown(GamepadButton::B));
    EXPECT_FALSE(input.KeyDown(Key::Escape)) << "B is the back key only in the menus";
}

// While the game waits for a control to bind, the menus take nothing: the press is the binding.
TEST_F(NavigatorFixture, AControlBeingBoundIsLeftAlone)
{
    Run([](InputState& s) { s.PressKey(Key::Down); });
    ASSERT_TRUE(ui.FocusVisible());
    // Used below as an index into Clicks, so it has to be a real button and not the -1 that stands
    // for none.
    const int focused = FocusedIndex();
    ui.SetCapturingInput(true);
    Run([](InputState& s) {
        // The Down key is still held from the first frame. It must be released first for the next
        // press to count as a new one.
        s.ReleaseAllKeys();
        s.PressKey(Key::Down);
        s.PressKey(Key::Enter);
        s.PressPadButton(GamepadButton::B);
    });
    // The navigator neither moves nor clicks nor turns B into Escape, and all three presses remain
    // readable for the code that does the binding.
    EXPECT_EQ(FocusedIndex(), focused);
    EXPECT_TRUE(input.KeyDown(Key::Down));
    EXPECT_TRUE(input.KeyDown(Key::Enter));
    EXPECT_TRUE(input.PadButtonDown(GamepadButton::B));
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_EQ(Clicks[static_cast<std::size_t>(focused)], 0);
}

} // namespace
