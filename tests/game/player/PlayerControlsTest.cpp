/*
 * Checks how sticks, mouse and buttons become the player's movement, heading, aim and fire flag,
 * and how far the camera looks ahead. The scene tests set the input on a GameSceneRig, step some
 * frames of 1/60 s and then read the player's components, so an input has no visible effect before
 * the next step. The rig is built with true for the tests that steer by sticks alone and with
 * false for the desktop ones. The pure formulas are called directly with tables of cases and need
 * no scene.
 */
#include "support/GameSceneRig.h"

#include "engine/scene/Math.h"
#include "engine/scene/Transform.h"
#include "game/core/CombatComponents.h"
#include "game/core/RequestComponents.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerInputSystems.h"

#include <gtest/gtest.h>

namespace {

using namespace VostremarTest;
using namespace Zelvorin::Vostremar;
using Engine::Joystick;
using Zelvorin::EcsTransform;

// Returns a copy, so a position taken before a walk stays as it was while the player moves on.
glm::vec3 PlayerPosition(const GameSceneRig& rig) { return rig.Get<EcsTransform>().Position; }

TEST(PlayerInputSystem, AimStickFiresOnlyPastAThirdOfItsRange)
{
    // The values 0.33 and 0.34 sit on either side of one third. The direction itself is passed on
    // unscaled, so the threshold decides about firing and does not alter the aim.
    GameSceneRig rig(true);
    rig.Input.SetJoystickDirection(Joystick::Right, {0.33f, 0.0f});
    rig.Step(2);
    EXPECT_FALSE(rig.Get<PlayerInput>().Fire);
    rig.Input.SetJoystickDirection(Joystick::Right, {0.34f, 0.0f});
    rig.Step();
    EXPECT_TRUE(rig.Get<PlayerInput>().Fire);
    EXPECT_FLOAT_EQ(rig.Get<PlayerInput>().Direction.x, 0.34f);
}

TEST(PlayerControlSystem, MovementVectorGivesFullSpeedFromAQuarterPush)
{
    struct Case {
        glm::vec2 Stick;
        float Length;
    };
    // The lengths follow min(1, 4 x push): 0.1 gives 0.4, 0.25 gives exactly 1, and (0.3, 0.3) is
    // 0.42 long, which would give 1.7 and is cut to 1. A full diagonal is therefore no faster than
    // a straight push, and a stick at rest must give zero, not the result of normalising a zero
    // vector.
    const Case cases[] = {{{0.1f, 0.0f}, 0.4f}, {{0.3f, 0.3f}, 1.0f}, {{0.25f, 0.0f}, 1.0f}, {{1.0f, 1.0f}, 1.0f}, {{0.0f, 0.0f}, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stick " << c.Stick.x << "," << c.Stick.y);
        const glm::vec3 m = PlayerControlSystem::MovementVector(c.Stick);
        EXPECT_NEAR(glm::length(m), c.Length, 1e-5f);
        EXPECT_FLOAT_EQ(m.y, 0.0f);
    }
}

TEST(PlayerControlSystem, ThePlayerCoversTheSameGroundUnderAClockSlowdown)
{
    for (const bool slowed : {false, true}) {
        SCOPED_TRACE(slowed ? "clock slow-down" : "normal speed");
        GameSceneRig rig(true);
        rig.Step(2);
        if (slowed) {
            // The slow-down is set in two places, the engine clock's scale and a TimeSpeed entity,
            // both at 0.5. The distance covered in the same 60 frames must not change.
            rig.Runtime.GetTime().SetTimeScale(0.5f);
            rig.World().GetPool<TimeSpeed>().Replace(rig.World().NewEntity(), {0.5f, 100.0f});
        }
        const glm::vec3 start = PlayerPosition(rig);
        rig.Input.SetJoystickDirection(Joystick::Left, {0.1f, 0.0f});
        rig.Step(60);
        const glm::vec3 moved = PlayerPosition(rig) - start;
        // Sixty frames are one second, so 0.4 x 4 gives 1.6 units. At about 0.027 units a frame
        // the tolerance covers less than four frames of walking.
        EXPECT_NEAR(moved.x, 0.4f * 4.0f, 0.1f) << "a tenth of a push walks at 0.4 of the speed of 4";
        EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    }
}

TEST(PlayerControlSystem, AHalfTurnTakesAQuarterSecondAndATinyAimKeepsTheHeading)
{
    GameSceneRig rig(true);
    rig.Input.SetJoystickDirection(Joystick::Right, {0.0f, -1.0f});
    // At 720 degrees per second a half turn takes 0.25 s or 15 frames. Eight frames reach about 96
    // degrees, which is still mid-turn, and ten more are enough to finish it.
    rig.Step(8);
    EXPECT_LT(glm::dot(Engine::Math::Forward(rig.Get<EcsTransform>().Rotation), glm::vec3(0, 0, -1)), 0.99f);
    rig.Step(10);
    EXPECT_NEAR(glm::dot(Engine::Math::Forward(rig.Get<EcsTransform>().Rotation), glm::vec3(0, 0, -1)), 1.0f, 1e-3f);

    // This tiny aim points along +X. Thirty frames would be time enough to turn there, so a
    // heading still along -Z shows that an aim of this length does not steer.
    rig.Input.SetJoystickDirection(Joystick::Right, {0.01f, 0.0f});
    rig.Step(30);
    EXPECT_NEAR(glm::dot(Engine::Math::Forward(rig.Get<EcsTransform>().Rotation), glm::vec3(0, 0, -1)), 1.0f, 1e-3f);
}

TEST(PlayerInputSystem, ADyingPlayersInputRunsDownOnRealTime)
{
    GameSceneRig rig(true);
    rig.Input.SetJoystickDirection(Joystick::Left, {1.0f, 0.0f});
    rig.Input.SetJoystickDirection(Joystick::Right, {0.0f, 1.0f});
    rig.Step(2);
    ASSERT_TRUE(rig.Get<PlayerInput>().Fire);
    // Death is put on the entity directly, without touching its health. Fire was asserted just
    // before, so its end can only come from the Dead component.
    rig.World().GetPool<Dead>().Replace(rig.Player(), {0.0f, 4.0f, false});
    rig.Step();
    EXPECT_FALSE(rig.Get<PlayerInput>().Fire) << "the weapon stops from the first dying frame";
    rig.Step(9); // ten frames: 1/6 s of real time
    EXPECT_NEAR(rig.Get<PlayerInput>().Movement.x, 0.5f, 0.02f);
    // Five seconds are enough for the fade to end. The aim stops at 0.01 instead of 0 because a
    // zero vector would have no heading left to keep.
    rig.Step(300);
    const glm::vec2 aim = rig.Get<PlayerInput>().Direction;
    EXPECT_NEAR(glm::length(aim), 0.01f, 1e-4f) << "the aim shrinks to 0.01 and keeps its heading";
    EXPECT_GT(aim.y, 0.0f);
}

TEST(PlayerInputSystem, CursorAimLengthFollowsItsDistance)
{
    struct Case {
        glm::vec3 Offset;
        glm::vec2 Direction;
        bool Aims;
    };
    // The aim is the offset divided by 10 and cut to length 1: 20 units give 1, 5 units give 0.5.
    // World z becomes the aim's y. With the cursor exactly on the player there is no direction, so
    // the function returns false and the output stays zero.
    const Case cases[] = {{{0, 0, 20}, {0, 1}, true}, {{5, 0, 0}, {0.5f, 0}, true}, {{0, 0, -10}, {0, -1}, true}, {{0, 0, 0}, {0, 0}, false}};
    for (const Case& c : cases) {
        glm::vec2 direction {0.0f};
        EXPECT_EQ(PlayerInputSystem::AimFromCursor(c.Offset, direction), c.Aims);
        EXPECT_NEAR(direction.x, c.Direction.x, 1e-5f);
        EXPECT_NEAR(direction.y, c.Direction.y, 1e-5f);
    }
}

TEST(PlayerInputSystem, DesktopAimsAtTheCursorOnTheFireAreaAndFiresWithTheButton)
{
    GameSceneRig rig(false);
    rig.Step(2);
    // The screen point is worked out anew in each of the three frames, because the camera shifts
    // with the aim and the same spot on the ground then lies elsewhere on the screen.
    const auto aimAt = [&rig](glm::vec3 offset) {
        for (int frame = 0; frame < 3; ++frame) {
            const auto screen = rig.Graphics.WorldToScreen(PlayerPosition(rig) + offset);
            ASSERT_TRUE(screen.has_value());
            rig.Input.SetMousePosition(*screen);
            rig.Step();
        }
    };
    rig.Input.PressMouseButton(Engine::MouseButton::Left);
    aimAt({0.0f, 0.0f, 20.0f});
    EXPECT_NEAR(rig.Get<PlayerInput>().Direction.x, 0.0f, 0.02f);
    EXPECT_NEAR(rig.Get<PlayerInput>().Direction.y, 1.0f, 0.02f);
    EXPECT_TRUE(rig.Get<PlayerInput>().Fire);
    aimAt({5.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rig.Get<PlayerInput>().Direction.x, 0.5f, 0.02f);
    rig.Input.ReleaseMouseButton(Engine::MouseButton::Left);
    aimAt({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(rig.Get<PlayerInput>().Fire) << "the aim alone never fires on a desktop";
}

TEST(PlayerInputSystem, AGamepadStickTakesOverOnADesktopUntilTheMouseMoves)
{
    GameSceneRig rig(false);
    rig.Step(2);
    rig.Input.SetJoystickDirection(Joystick::Left, {0.0f, 1.0f});
    rig.Step();
    EXPECT_FLOAT_EQ(rig.Get<PlayerInput>().Movement.y, 1.0f);
    // The stick is still held at full push here. Movement falls to zero because the mouse moved
    // and the keyboard, with no key down, took over again.
    rig.Input.SetMousePosition({10.0f, 10.0f});
    rig.Step();
    EXPECT_FLOAT_EQ(rig.Get<PlayerInput>().Movement.y, 0.0f) << "keyboard axes are at rest";
}

TEST(PlayerCameraSystem, LookAheadPointsAlongTheAim)
{
    struct Case {
        glm::vec2 Aim;
        glm::vec3 Offset;
    };
    // The offset is the aim times 5, with the aim's y laid along world z, so half an aim backwards
    // gives -2.5. No aim means no offset.
    const Case cases[] = {{{0, 1}, {0, 0, 5}}, {{1, 0}, {5, 0, 0}}, {{0, -0.5f}, {0, 0, -2.5f}}, {{0, 0}, {0, 0, 0}}};
    for (const Case& c : cases) {
        const glm::vec3 offset = PlayerCameraSystem::LookAhead(c.Aim);
        EXPECT_NEAR(glm::distance(offset, c.Offset), 0.0f, 1e-4f) << "aim " << c.Aim.x << "," << c.Aim.y;
    }

    GameSceneRig rig(true);
    rig.Input.SetJoystickDirection(Joystick::Right, {0.0f, 1.0f});
    // Two seconds let the pivot settle, so that its distance from the player can be compared with
    // the full offset of 5.
    rig.Step(120);
    const auto* camera = rig.Find<PlayerCameraController>();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 ahead = camera->Pivot->Position() - rig.Controller->GetTransform().Position();
    EXPECT_NEAR(ahead.z, 5.0f, 0.01f);
    EXPECT_NEAR(ahead.x, 0.0f, 0.01f);
}

} // namespace
