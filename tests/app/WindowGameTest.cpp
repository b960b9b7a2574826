// The game as the binary builds it, in a real window on a private X server, driven by the
// window's own events: what the player's mouse does reaches the UI and the game as it would.
#include "support/GameFixture.h"
#include "support/XvfbDisplay.h"

#include "app/WindowLoop.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/SceneIndex.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace VostremarTest {
namespace {

using Zelvorin::Vostremar::GameScene;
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

void PushMouse(Uint32 type, glm::ivec2 at)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A player's click: the pointer moves there, the button goes down, stays down a few frames
// (a tenth of a second, as a hand clicks) and comes up.
void Click(GameFixture& game, glm::ivec2 at)
{
    PushMouse(SDL_MOUSEMOTION, at);
    PushMouse(SDL_MOUSEBUTTONDOWN, at);
    game.Step(6);
    PushMouse(SDL_MOUSEBUTTONUP, at);
    game.Step(2);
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

} // namespace
} // namespace VostremarTest
