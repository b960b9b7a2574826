// The display settings in a real window on a private X server larger than the window, with no
// window manager (as on a bare X server, where nothing resizes a window for fullscreen): the
// settings window, F11 and Alt+Enter switch fullscreen, the picture and the UI then cover the
// window exactly as the X server shows it, and the choice is kept; vertical sync follows its
// switch; and a run pauses when the window loses the focus, unless the player said not to.
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"
#include "support/ServerWindowSize.h"
#include "support/XvfbDisplay.h"

#include "app/WindowLoop.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Window.h"
#include "engine/scene/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"
#include "game/core/SceneIndex.h"
#include "game/menus/MenuWindows.h"
#include "game/session/PauseScreen.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

// Both dimensions differ from the windowed size, so a size check alone tells fullscreen from
// windowed.
constexpr glm::ivec2 DisplaySize {1600, 900};
// Nothing in this fixture passes this size to the game. It is the size a window is expected to
// open at over an empty data folder, and to come back to when fullscreen ends.
constexpr glm::ivec2 WindowedSize {1280, 720};
constexpr int ChangeFrames = 120; // the X server answers a change within a couple of seconds

// googletest builds a new fixture for each test, so every test has its own X server and its own
// data folder. Games are locals of the test bodies and are therefore gone before the display and
// the folder are destroyed.
class WindowSettings : public testing::Test {
protected:
    // A skip here keeps the test body from running, so the tests can rely on a display being
    // there.
    void SetUp() override
    {
        std::string error;
        _display = XvfbDisplay::Start(error, DisplaySize.x, DisplaySize.y);
        if (!_display)
            GTEST_SKIP() << "no Xvfb: " << error;
    }

    // The game in a window over the test's data folder; null (the test skipped) without one.
    std::unique_ptr<GameFixture> Open(int scene = MenuScene)
    {
        GameStart start;
        start.Scene = scene;
        start.Window = true;
        // Every game opened within one test shares this folder, which is how a second Open sees
        // what the first game saved.
        start.DataDir = _folder.Path();
        auto game = std::make_unique<GameFixture>(start);
        // GTEST_SKIP returns from the function it stands in and cannot be used where a value is
        // returned, so null is handed back and the test body skips itself.
        if (!game->HasWindow())
            return nullptr;
        XvfbDisplay::KeepLibrariesLoaded();
        game->Step(5);
        return game;
    }

    // Builds a new store on each call, so the answer comes from the profile file and not from the
    // running game's settings. A missing key reads as -1, which neither 0 (off) nor 1 (on) can be
    // mistaken for.
    int OnDisk(const char* key) const { return Engine::PreferenceStore(_folder.Path() / "profile.prefs").GetInt(key, -1); }

    // Declared first, so it is constructed before the display and destroyed after it.
    const DriverAllocationsIgnored _driverAllocations;
    std::unique_ptr<XvfbDisplay> _display;
    const ScratchFolder _folder;
};

Engine::Window& WindowOf(GameFixture& game) { return game.Game().Window()->GetWindow(); }

// Queues the press and the release together; the game sees both at its next step. SDL_PushEvent
// returns 0 for an event dropped by a filter and a negative number on error, so only 1 means it
// was queued.
void PushKey(SDL_Keycode key, Uint16 modifiers)
{
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event {};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.mod = modifiers;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
}

// Only the SDL event is made and the X server's focus stays as it was, so a loss can be pushed
// twice with no gain between.
void PushFocusLoss(Engine::Window& window)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.NativeWindow()));
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Presses and releases at the toggle's centre through the UI context, bypassing the SDL queue. The
// result is the UI's answer to the release, and the step afterwards gives the game a frame to act
// on the change.
bool Tap(GameFixture& game, const Engine::Toggle& toggle)
{
    const glm::vec2 point = toggle.OwnerCanvas()->CanvasToScreen(toggle.CanvasRect().Center());
    game.Ui().PointerDown(Engine::UiContext::MousePointerId, point);
    const bool clicked = game.Ui().PointerUp(Engine::UiContext::MousePointerId, point);
    game.Step();
    return clicked;
}

// The reference belongs to this game and dies with it, so a test that reopens the game must fetch
// the window again. ASSERT macros need a void function, hence the EXPECT.
SettingsWindow& OpenSettings(GameFixture& game)
{
    EXPECT_TRUE(game.Press("SettingsButton"));
    game.Step(30);
    return *game.Find<SettingsWindow>();
}

// Sizes are compared as text so that a failure reads like 1280x720 against 1600x900.
std::string Text(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// What is shown and what the game draws and lays out at: one size, the window's on the server.
void ExpectEverythingAt(GameFixture& game, glm::ivec2 size)
{
    Engine::Window& window = WindowOf(game);
    const std::string expected = Text(size);
    EXPECT_EQ(Text(ServerWindowSize(window.NativeWindow())), expected) << "the window as the X server shows it";
    EXPECT_EQ(Text(window.DrawableSize()), expected);
    EXPECT_EQ(Text(game.Game().Graphics().Viewport()), expected) << "the picture is drawn over the whole window";
    EXPECT_EQ(Text({game.Ui().Screen().Width, game.Ui().Screen().Height}), expected) << "the UI is laid out over it";
}

// The three ways are used in turn on one game: the switch turns fullscreen on, F11 off, Alt+Enter
// on again. Ending on fullscreen matters, because the last start is judged by what that step left
// in the profile.
TEST_F(WindowSettings, FullscreenFromTheSettingsF11AndAltEnterCoversTheDisplayAndIsKept)
{
    auto game = Open();
    if (!game)
        GTEST_SKIP() << "no usable window";
    Engine::Window& window = WindowOf(*game);
    ASSERT_FALSE(window.IsFullscreen());
    ExpectEverythingAt(*game, WindowedSize);

    SettingsWindow& settings = OpenSettings(*game);
    ASSERT_TRUE(Tap(*game, *settings.FullscreenToggle));
    // Waits for the flag and the size together, since the X server may apply the new size some
    // frames after the request.
    ASSERT_TRUE(game->StepUntil([&] { return window.IsFullscreen() && window.DrawableSize() == DisplaySize; }, ChangeFrames));
    game->Step(3);
    ExpectEverythingAt(*game, DisplaySize);
    EXPECT_EQ(OnDisk("Fullscreen"), 1);

    PushKey(SDLK_F11, KMOD_NONE);
    ASSERT_TRUE(game->StepUntil([&] { return !window.IsFullscreen() && window.DrawableSize() == WindowedSize; }, ChangeFrames));
    game->Step(3);
    ExpectEverythingAt(*game, WindowedSize);
    EXPECT_FALSE(game->Find<GameData>()->Device.Fullscreen) << "F11 is stored like the switch";
    EXPECT_EQ(OnDisk("Fullscreen"), 0);
    EXPECT_FALSE(settings.FullscreenToggle->IsOn()) << "the open settings show what F11 did";

    PushKey(SDLK_RETURN, KMOD_LALT);
    ASSERT_TRUE(game->StepUntil([&] { return window.IsFullscreen(); }, ChangeFrames));
    game->Step(3);
    ExpectEverythingAt(*game, DisplaySize);
    EXPECT_EQ(OnDisk("Fullscreen"), 1);
    EXPECT_TRUE(settings.FullscreenToggle->IsOn());
    // Closes the first game before another opens over the same folder. The window and settings
    // references above are dead from here on.
    game.reset();

    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(WindowOf(*again).IsFullscreen()) << "the next start opens fullscreen";
    ExpectEverythingAt(*again, DisplaySize);
}

TEST_F(WindowSettings, VerticalSyncFollowsItsSwitchAndTheNextStartKeepsIt)
{
    auto game = Open();
    if (!game)
        GTEST_SKIP() << "no usable window";
    Engine::Window& window = WindowOf(*game);
    // Sync is expected to be on in a new profile, so a window reporting it off means the driver
    // could not set it, and the switch would have nothing to show.
    if (!window.IsVerticalSync())
        GTEST_SKIP() << "this GL driver has no swap control";
    SettingsWindow& settings = OpenSettings(*game);
    ASSERT_TRUE(settings.VerticalSyncToggle->IsOn());
    ASSERT_TRUE(Tap(*game, *settings.VerticalSyncToggle));
    game->Step(2);
    EXPECT_FALSE(window.IsVerticalSync());
    EXPECT_EQ(OnDisk("VerticalSync"), 0);
    game.reset();

    auto again = Open();
    ASSERT_TRUE(again);
    EXPECT_FALSE(WindowOf(*again).IsVerticalSync()) << "the window opens as the profile says";
    SettingsWindow& reopened = OpenSettings(*again);
    // Switching back on, in a game that opened with sync off, shows that the toggle works in both
    // directions.
    ASSERT_TRUE(Tap(*again, *reopened.VerticalSyncToggle));
    again->Step(2);
    EXPECT_TRUE(WindowOf(*again).IsVerticalSync());
}

// The inner block destroys the first game before the second opens, so the second can learn of the
// changed setting only from the saved profile.
TEST_F(WindowSettings, ARunPausesWhenTheWindowLosesTheFocusUnlessThePlayerSaidNot)
{
    {
        auto game = Open(GameScene);
        if (!game)
            GTEST_SKIP() << "no usable window";
        PauseScreen& pause = *game->Find<PauseScreen>();
        ASSERT_FALSE(pause.IsShown);
        PushFocusLoss(WindowOf(*game));
        game->Step(2);
        EXPECT_TRUE(pause.IsShown) << "another window took the focus: the run waits";
        // The second loss is pushed only once the Resume button exists, so it meets an opened
        // pause screen. A handler that merely flipped the pause would close it here.
        ASSERT_TRUE(game->StepUntil([&] { return game->FindButton("Resume") != nullptr; }, ChangeFrames));
        PushFocusLoss(WindowOf(*game));
        game->Step(2);
        EXPECT_TRUE(pause.IsShown) << "losing it again while paused does not resume";
        game->Find<GameData>()->Device.PauseOnFocusLoss = false;
        game->Find<GameData>()->Save();
    }
    auto game = Open(GameScene);
    // The first game already had a usable window, so a missing one now is a failure and not a
    // reason to skip.
    ASSERT_TRUE(game);
    PushFocusLoss(WindowOf(*game));
    game->Step(2);
    EXPECT_FALSE(game->Find<PauseScreen>()->IsShown) << "the setting is off: the run goes on";
}

} // namespace
} // namespace VostremarTest
