// The game as the binary builds it, played through its own screens.
#include "support/GameFixture.h"

#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/SceneIndex.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace VostremarTest {
namespace {

using Zelvorin::Vostremar::GameScene;

// One test walks from the start screen through the weapon choice into a run and steers the player
// with a held key. The other starts directly in the game scene as a phone and compares widget
// rectangles, converted to pixels, with the safe area. In both, input or screen changes are made
// first and frames stepped afterwards, because the results are read from the state those frames
// leave.
TEST(ShippedGame, ThePlayButtonLeadsThroughTheWeaponChoiceIntoARunThePlayerSteers)
{
    GameFixture game;
    game.Step(2);
    ASSERT_TRUE(game.Press("PlayButton"));
    ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("StartButton") != nullptr; }, 120));
    ASSERT_TRUE(game.Press("StartButton"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SceneIndex() == GameScene; }, 600));
    // The wait above ends as soon as the scene index changes; these frames let the new scene run
    // before the player's position is read.
    game.Step(30);

    const glm::vec3 before = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    // The key stays down until the Release below, so the player walks for the whole second.
    game.Input().Press(Engine::Key::D);
    game.StepSeconds(1.0);
    game.Input().Release(Engine::Key::D);
    game.Step();
    const glm::vec3 after = game.OfPlayer<Zelvorin::EcsTransform>().Position;
    EXPECT_GT(after.x - before.x, 1.0f) << "D walks the player to the right";
}

// The screen rectangle (pixels) a widget covers.
Engine::UiRect OnScreen(const Engine::Widget& widget)
{
    const Engine::Canvas* canvas = widget.OwnerCanvas();
    const Engine::UiRect rect = widget.CanvasRect();
    // Position and size go through the same conversion, which suits a pure scale; an offset in it
    // would be added to the size too.
    return {canvas->CanvasToScreen(rect.Position), canvas->CanvasToScreen(rect.Size)};
}

bool Inside(const Engine::UiRect& inner, const Engine::UiRect& outer)
{
    // Applied on all four sides: with a safe area from x = 132 to 2268, a widget may reach from
    // 131.5 to 2268.5.
    constexpr float slack = 0.5f; // pixels of rounding
    return inner.Position.x >= outer.Position.x - slack && inner.Position.y >= outer.Position.y - slack &&
           inner.Position.x + inner.Size.x <= outer.Position.x + outer.Size.x + slack &&
           inner.Position.y + inner.Size.y <= outer.Position.y + outer.Size.y + slack;
}

TEST(ShippedGame, OnAPhoneTheHudStaysInsideTheSafeAreaAndRefitsWhenTheScreenTurns)
{
    GameStart start;
    start.Scene = GameScene;
    start.Mobile = true;
    GameFixture game(start);
    struct Screen {
        int Width, Height;
        Engine::UiRect Safe; // what the phone reports: clear of its notch and rounded corners
    };
    // Each size is the screen less its insets: the first loses 132 at both sides and 48 at top and
    // bottom, leaving 2136 by 984; the second loses 96 and 160 in height, leaving 2144.
    const Screen screens[] = {
        {2400, 1080, {{132.0f, 48.0f}, {2400.0f - 264.0f, 1080.0f - 96.0f}}},  // landscape, notch on the left
        {1080, 2400, {{0.0f, 96.0f}, {1080.0f, 2400.0f - 96.0f - 160.0f}}},    // turned upright
        {1280, 720, {{0.0f, 0.0f}, {1280.0f, 720.0f}}},                       // no cut-outs
    };
    // The same game goes through all the screens, so from the second on the existing HUD has to
    // refit.
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        game.Ui().SetScreenSize(screen.Width, screen.Height);
        game.Ui().SetSafeArea(screen.Safe);
        game.Step(2);
        const Engine::Canvas* hud = game.Ui().FindCanvas("PlayerHud");
        ASSERT_NE(hud, nullptr);
        std::vector<Engine::Widget*> panels;
        for (const char* name : {"HealthBar", "ExperienceBar", "SessionTime", "CollectedMoney", "Pause"}) {
            std::vector<Engine::Widget*> all;
            const_cast<Engine::Canvas*>(hud)->Root().CollectInChildren(all);
            const auto found = std::find_if(all.begin(), all.end(), [&](Engine::Widget* w) { return w->Name == name; });
            ASSERT_NE(found, all.end()) << name;
            EXPECT_TRUE(Inside(OnScreen(**found), screen.Safe)) << name << " lies outside the safe area";
        }
        const Engine::Widget* area = hud->Root().FindChild("SafeArea");
        ASSERT_NE(area, nullptr);
        // The panels may lie anywhere inside, but this widget must match the safe area to within a
        // pixel, so one that kept the previous screen's size fails.
        const Engine::UiRect fitted = OnScreen(*area);
        EXPECT_NEAR(fitted.Position.x, screen.Safe.Position.x, 1.0f);
        EXPECT_NEAR(fitted.Position.y, screen.Safe.Position.y, 1.0f);
        EXPECT_NEAR(fitted.Size.x, screen.Safe.Size.x, 1.0f);
        EXPECT_NEAR(fitted.Size.y, screen.Safe.Size.y, 1.0f);
    }
}

} // namespace
} // namespace VostremarTest
