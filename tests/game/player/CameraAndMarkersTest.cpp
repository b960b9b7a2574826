// The camera lead setting and the off-screen markers, in the game as the binary assembles it.
#include "game/player/OffscreenMarkers.h"

#include "engine/scene/Graphics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using VostremarTest::GameFixture;
using VostremarTest::GameStart;

// Mark returns nothing for a point in view or too far out. Otherwise it gives the place where the
// line from the viewport's centre to the point meets the border drawn in by the inset, and a
// closeness that falls from 1 at the edge to 0 at an overshoot of 0.6 of the viewport's size.
TEST(OffscreenMarkers, AMarkSitsOnTheEdgeTowardsAThingJustOutOfView)
{
    const glm::vec2 viewport {1280.0f, 720.0f};
    const float inset = 20.0f;
    struct Case {
        const char* Name;
        glm::vec2 Point;
        bool Marked;
        glm::vec2 Expected;
        float Closeness;
    };
    // The bottom row, traced: (320, 1080) lies (-320, 720) from the centre and the inset border is
    // 340 below it, so the offset shrinks by 340 / 720 to x = 488.9, y = 700. The overshoot is 360
    // of 720, or 0.5, which leaves a closeness of about 0.17.
    const Case cases[] = {
        {"on screen", {640.0f, 360.0f}, false, {}, 0.0f},
        {"on the very edge", {1280.0f, 100.0f}, false, {}, 0.0f},
        {"just off to the right, level with the centre", {1290.0f, 360.0f}, true, {1260.0f, 360.0f}, 1.0f - 10.0f / 1280.0f / 0.6f},
        {"off the bottom, left of centre", {320.0f, 1080.0f}, true, {640.0f - 320.0f * 340.0f / 720.0f, 700.0f}, 1.0f - 0.5f / 0.6f},
        // Past the right edge by a tenth and the top by a tenth: the line meets the top inset first.
        {"off a corner", {1280.0f + 128.0f, -72.0f}, true, {640.0f + 768.0f * 340.0f / 432.0f, 20.0f}, 1.0f - 0.1f / 0.6f},
        {"beyond the reach", {640.0f, 720.0f + 0.61f * 720.0f}, false, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto mark = OffscreenMarkers::Mark(c.Point, viewport, inset);
        ASSERT_EQ(mark.has_value(), c.Marked);
        if (!mark)
            continue;
        EXPECT_NEAR(mark->Point.x, c.Expected.x, 0.01f);
        EXPECT_NEAR(mark->Point.y, c.Expected.y, 0.01f);
        EXPECT_NEAR(mark->Closeness, c.Closeness, 1e-4f);
    }
    EXPECT_FALSE(OffscreenMarkers::Mark({2000.0f, 10.0f}, {0.0f, 0.0f}, inset)) << "no viewport, no marks";
}

// Game stands first because members are initialised in order and the others are looked up in it.
// Settings is a reference, so a write changes the running game's settings.
struct Rig {
    GameFixture Game {GameStart {.Scene = 1, .Mobile = true}};
    GameplaySettings& Settings = Game.Find<GameData>()->Gameplay;
    PlayerController* Controller = Game.Find<PlayerController>();
    OffscreenMarkers* Markers = Game.Find<OffscreenMarkers>();

    [[nodiscard]] glm::vec3 PlayerPosition() const { return Controller->GetTransform().Position(); }
    void AddEnemy(glm::vec3 at)
    {
        auto& world = GameFixture::World();
        const Engine::Ecs::Entity enemy = world.NewEntity();
        // The quaternion takes w first, so this is no rotation.
        world.GetPool<Zelvorin::EcsTransform>().Replace(enemy, {at, glm::quat(1, 0, 0, 0), glm::vec3(1.0f)});
        world.GetPool<Enemy>().Replace(enemy, {});
    }
};

TEST(CameraLead, TheCameraLeansAllHalfOrNoneOfTheFiveUnitsTowardsTheAim)
{
    struct Case {
        CameraLead Lead;
        float Ahead;
    };
    for (const Case c : {Case {CameraLead::Full, 5.0f}, Case {CameraLead::Half, 2.5f}, Case {CameraLead::Off, 0.0f}}) {
        SCOPED_TRACE(c.Ahead);
        Rig rig;
        rig.Settings.Lead = c.Lead;
        rig.Game.Input().SetStick(Engine::Joystick::Right, {0.0f, 1.0f}); // full aim towards +Z
        // Four seconds give the camera time to settle before the pivot is compared with the
        // player's position.
        rig.Game.StepSeconds(4.0);
        const glm::vec3 offset = rig.Controller->PlayerCameraController->Pivot->Position() - rig.PlayerPosition();
        EXPECT_NEAR(offset.z, c.Ahead, 0.05f);
        EXPECT_NEAR(offset.x, 0.0f, 0.05f);
    }
}

TEST(OffscreenMarkers, TheGameMarksAnEnemyJustOutOfViewAndNoneOnScreenOrFarAway)
{
    Rig rig;
    ASSERT_NE(rig.Markers, nullptr);
    rig.Game.Step(10);
    const glm::vec3 me = rig.PlayerPosition();
    const auto view = rig.Markers->View();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(rig.Markers->Used(), 0u) << "no enemy yet";

    rig.AddEnemy(me + glm::vec3(0.0f, 0.0f, 3.0f)); // in view
    rig.AddEnemy(me + glm::vec3(80.0f, 0.0f, 0.0f)); // far off to the right
    rig.Game.Step();
    EXPECT_EQ(rig.Markers->Used(), 0u);

    // Just past the right edge of the view, level with the character.
    float x = 1.0f;
    // Walks to the right in steps of half a unit until the projected point leaves the 1280 pixel
    // view. The limit of 60 ends the loop if it does not.
    while (view->WorldToScreen(me + glm::vec3(x, 1.0f, 0.0f))->x < 1280.0f && x < 60.0f)
        x += 0.5f;
    rig.AddEnemy(me + glm::vec3(x + 1.0f, 0.0f, 0.0f));
    rig.Game.Step();
    // The near and the far enemy are still there, so a count of 1 means just the new one is
    // marked.
    ASSERT_EQ(rig.Markers->Used(), 1u);
    const Engine::Image& marker = *rig.Markers->Markers()[0];
    EXPECT_TRUE(marker.ActiveSelf());
    const float canvasWidth = 1920.0f; // the reference canvas at 1280 x 720
    // 1280 pixels map to 1920 canvas units, so the limit is 1824.
    EXPECT_GT(marker.AnchoredPosition.x, canvasWidth * 0.95f) << "at the right edge";
    EXPECT_FALSE(rig.Markers->Markers()[1]->ActiveSelf());

    // Takes effect in the next step: the marker image is merely switched inactive, so the
    // reference taken above can still be asked about it.
    rig.Settings.OffscreenMarkers = false;
    rig.Game.Step();
    EXPECT_EQ(rig.Markers->Used(), 0u);
    EXPECT_FALSE(marker.ActiveSelf()) << "switched off, the markers go";
}

} // namespace
