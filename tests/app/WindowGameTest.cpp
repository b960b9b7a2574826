// The game as the binary builds it, in a real window on a private X server, driven by the
// window's own events: what the player's mouse does reaches the UI and the game as it would.
#include "support/GameFixture.h"
#include "support/VirtualGamepad.h"
#include "support/XvfbDisplay.h"

#include "app/WindowLoop.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VostremarTest {
namespace {

using Zelvorin::Vostremar::GameScene;
using Zelvorin::Vostremar::MenuScene;
using Zelvorin::Vostremar::GameSession;

// A window point (top-left origin, window units) for a UI screen point (bottom-left, pixels).
glm::ivec2 WindowPoint(GameFixture& game, glm::vec2 screenPixels)
{
    Engine::Window& window = game.Game().Window()->GetWindow();
    const glm::vec2 drawable = window.DrawableSize();
    const glm::vec2 size = window.Size();
    return {static_cast<int>(screenPixels.x * size.x / drawable.x),
            static_cast<int>((drawable.y - screenPixels.y) * size.y / drawable.y)};
}

glm::ivec2 WindowPoint(GameFixture& game, const Engine::Button& button)
{
    const Engine::Canvas* canvas = button.OwnerCanvas();
    return WindowPoint(game, canvas->CanvasToScreen(button.CanvasRect().Center()));
}

void PushMouse(Uint32 type, glm::ivec2 at, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else {
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A player's click: the pointer moves there, the button goes down, stays down a few frames
// (a tenth of a second, as a hand clicks) and comes up.
void Click(GameFixture& game, glm::ivec2 at, Uint8 button = SDL_BUTTON_LEFT)
{
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at, button);
    game.Step(6);
    PushMouse(SDL_MOUSEBUTTONUP, at, button);
    game.Step(2);
}

void Click(GameFixture& game, const std::string& button)
{
    const Engine::Button* found = game.FindButton(button);
    ASSERT_NE(found, nullptr) << button;
    Click(game, WindowPoint(game, *found));
}

void PushKey(Uint32 type, SDL_Scancode key)
{
    SDL_Event event {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

std::string Caption(GameFixture& game, const std::string& button)
{
    const Engine::Button* found = game.FindButton(button);
    return found ? GameFixture::Label(*found) : "(no " + button + ")";
}

// The game in a window on the private X server, or why the test cannot run.
std::unique_ptr<GameFixture> WindowedGame(int scene, std::string& why)
{
    if (XvfbDisplay::Shared(why) == nullptr)
        return nullptr;
    GameStart start;
    start.Scene = scene;
    start.Window = true;
    auto game = std::make_unique<GameFixture>(start);
    if (!game->HasWindow()) {
        why = "no usable window";
        return nullptr;
    }
    XvfbDisplay::KeepLibrariesLoaded();
    return game;
}

int Shots(GameFixture& game) { return game.Find<GameSession>()->Shots; }

TEST(WindowGame, ClicksOnThePauseButtonAndThePauseScreenFireNoShotWhileAClickOnTheFieldDoes)
{
    std::string error;
    if (XvfbDisplay::Shared(error) == nullptr)
        GTEST_SKIP() << "no Xvfb: " << error;
    const DriverAllocationsIgnored driverAllocations;
    GameStart start;
    start.Scene = GameScene;
    start.Window = true;
    GameFixture game(start);
    if (!game.HasWindow())
        GTEST_SKIP() << "no usable window";
    XvfbDisplay::KeepLibrariesLoaded();
    game.Step(20);
    ASSERT_EQ(Shots(game), 0);

    ASSERT_NE(game.FindButton("Pause"), nullptr);
    Click(game, WindowPoint(game, *game.FindButton("Pause")));
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("Resume") != nullptr; }, 120))
        << "the pause button opened the pause screen";
    Click(game, WindowPoint(game, *game.FindButton("Resume")));
    EXPECT_TRUE(game.StepUntil([&] { return game.FindButton("Resume") == nullptr; }, 240))
        << "Resume closed the pause screen";
    game.Step(10);
    EXPECT_EQ(Shots(game), 0) << "neither click reached the game's trigger";

    // A click on open ground, right of the player, is the trigger.
    const glm::vec2 drawable = game.Game().Window()->GetWindow().DrawableSize();
    Click(game, WindowPoint(game, {drawable.x * 0.8f, drawable.y * 0.5f}));
    EXPECT_GT(Shots(game), 0) << "a click away from every button fires";
}

// While a cell of the controls window waits, the next mouse button is the new binding even
// over another button of the window (which it does not press), and Escape cancels.
TEST(WindowGame, AControlBeingChosenTakesTheNextMouseButtonEvenOverTheWindowsOwnButtons)
{
    std::string why;
    const DriverAllocationsIgnored driverAllocations;
    auto game = WindowedGame(MenuScene, why);
    if (!game)
        GTEST_SKIP() << why;
    game->Step(20);
    Click(*game, "SettingsButton");
    ASSERT_TRUE(game->StepUntil([&] { return game->FindButton("ControlsButton") != nullptr; }, 120));
    Click(*game, "ControlsButton");
    ASSERT_TRUE(game->StepUntil([&] { return game->FindButton("FireBinding0") != nullptr; }, 120));
    game->Step(40);
    Click(*game, "FireBinding0");
    ASSERT_EQ(Caption(*game, "FireBinding0"), "Press...");

    Click(*game, WindowPoint(*game, *game->FindButton("MoveUpBinding0")), SDL_BUTTON_RIGHT);
    EXPECT_EQ(Caption(*game, "FireBinding0"), "Right mouse button");
    EXPECT_EQ(Caption(*game, "MoveUpBinding0"), "W") << "the press over another cell chose nothing there";

    Click(*game, "FireBinding0");
    ASSERT_EQ(Caption(*game, "FireBinding0"), "Press...");
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    game->Step(2);
    PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    game->Step(2);
    EXPECT_EQ(Caption(*game, "FireBinding0"), "Right mouse button") << "Escape cancelled the choice";
    Click(*game, "MoveUpBinding1");
    EXPECT_EQ(Caption(*game, "MoveUpBinding1"), "Press...") << "the window's buttons answer clicks again";
}

// A gamepad plugged in during a run steers at once; pulled out, it leaves the keyboard working.
TEST(WindowGame, AGamepadPluggedInMidRunSteersAtOnceAndPullingItOutLeavesTheKeyboard)
{
    std::string why;
    const DriverAllocationsIgnored driverAllocations;
    auto game = WindowedGame(GameScene, why);
    if (!game)
        GTEST_SKIP() << why;
    game->Step(20);
    const auto movement = [&] { return game->OfPlayer<Zelvorin::Vostremar::PlayerInput>().Movement; };
    ASSERT_EQ(movement(), glm::vec2(0.0f));

    auto pad = std::make_unique<VirtualGamepad>();
    ASSERT_TRUE(pad->Plugged()) << SDL_GetError();
    pad->Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    EXPECT_TRUE(game->StepUntil([&] { return movement().x > 0.9f; }, 10)) << "the pad steers in its first frames";

    pad.reset();
    EXPECT_TRUE(game->StepUntil([&] { return movement() == glm::vec2(0.0f); }, 10)) << "a pulled pad stops steering";
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    EXPECT_TRUE(game->StepUntil([&] { return movement().y == 1.0f; }, 10)) << "the keyboard still works";
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    game->Step(2);
}

} // namespace
} // namespace VostremarTest
