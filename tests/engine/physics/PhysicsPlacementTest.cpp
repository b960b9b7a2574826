/*
 * Places bodies by hand with SetPose and checks what PhysicsWorld makes of it. A placement on a
 * dynamic body reads back at once, while the simulated body is only carried there by the next
 * Advance that really steps, so the order of SetPose, read and Advance matters throughout. The
 * tests cover free arrival, walls, impulses, long jumps, a stopped or nearly stopped clock, and
 * the agreement of the different pose reads. Where a test loops over a crowd flag, the same
 * expectations must hold for both kinds of body.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using Engine::BodyId;
using Engine::PhysicsWorld;
using PhysicsTest::AddCircle;
using PhysicsTest::Yaw;

// Forty-eight of these make one second, so loop counts below convert directly: 24 passes are half
// a second. The tests also rely on one such frame being a single sub-step.
constexpr float Frame = 1.0f / 48.0f;

// Turns the +Z axis by the rotation and measures where it points on the XZ plane. The result lies
// between -180 and 180, so a half turn may read with either sign and 340 reads as -20. Callers
// near those angles compare the absolute value or a cosine.
float YawDegreesOf(glm::quat rotation)
{
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// What the game does every frame: read the pose, move it, write it back.
void Walk(PhysicsWorld& world, BodyId body, glm::vec3 step)
{
    // The position read here already includes a placement that is still waiting, so two walks
    // without a step between them add up instead of the second replacing the first.
    world.SetPose(body, world.GetPosition(body) + step, world.GetRotation(body));
}

TEST(PhysicsPlacement, ArrivesExactlyWhenNothingBlocks)
{
    // Each case is something that could make a body miss its target. Damping would eat part of a
    // velocity that carries it, and an off-centre collider moves the centre of mass, so a turn
    // about that centre would also shift the body's origin.
    struct Case {
        const char* Name;
        float LinearDamping;
        float AngularDamping;
        glm::vec3 ColliderOffset;
        bool FixedRotation;
        bool Crowd;
    };
    const Case cases[] = {
        {"plain", 0.0f, 0.0f, glm::vec3(0.0f), false, false},
        {"damped", 5.0f, 3.0f, glm::vec3(0.0f), false, false},
        {"off-centre collider", 1.0f, 0.0f, {0.3f, 0.0f, -0.2f}, false, false},
        {"fixed rotation", 0.0f, 0.0f, glm::vec3(0.0f), true, false},
        {"crowd", 0.0f, 0.0f, glm::vec3(0.0f), false, true},
        {"damped crowd", 5.0f, 3.0f, glm::vec3(0.0f), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        Engine::BodyDef def;
        def.LinearDamping = c.LinearDamping;
        def.AngularDamping = c.AngularDamping;
        def.FixedRotation = c.FixedRotation;
        def.Crowd = c.Crowd;
        const BodyId body = world.CreateBody(def);
        Engine::ColliderDef collider;
        collider.Radius = 0.4f;
        collider.Offset = c.ColliderOffset;
        ASSERT_FALSE(world.CreateCollider(body, collider).IsNull());

        world.SetPose(body, {0.5f, 0.0f, 0.5f}, Yaw(10.0f));
        // Height differs from the earlier placement as well, so all three coordinates and the yaw
        // show which of the two was kept.
        const glm::vec3 placed{0.1f, 0.5f, 0.05f};
        world.SetPose(body, placed, Yaw(30.0f)); // the later placement of a frame wins
        // Exact equality, since no simulation has touched the value yet. After the step, x and z
        // get a small tolerance.
        EXPECT_EQ(world.GetPosition(body), placed) << "read back before the step";
        EXPECT_NEAR(YawDegreesOf(world.GetRotation(body)), 30.0f, 1e-4f);

        world.Advance(Frame);
        const glm::vec3 reached = world.GetPosition(body);
        EXPECT_NEAR(reached.x, placed.x, 1e-5f);
        // Height stays an exact comparison even after the step: it must come back as it was
        // placed, without the rounding allowed for on the ground plane.
        EXPECT_EQ(reached.y, placed.y);
        EXPECT_NEAR(reached.z, placed.z, 1e-5f);
        EXPECT_NEAR(YawDegreesOf(world.GetRotation(body)), 30.0f, 1e-3f);
        // The velocity that carried the body must not outlive the step. Left in place, it would
        // move the body on in the next frame without any new placement.
        EXPECT_NEAR(glm::length(world.GetLinearVelocity(body)), 0.0f, 1e-3f) << "the drive is gone";
        EXPECT_NEAR(world.GetAngularVelocity(body).y, 0.0f, 1e-3f);

        // A second of walking at 3.5 units per second ends 3.5 units on.
        for (int i = 0; i < 48; ++i) {
            // Each pass asks for 3.5 / 48, about 0.073 units, from wherever the last step really
            // ended, so any shortfall per frame would add up over the 48 passes.
            Walk(world, body, {0.0f, 0.0f, 3.5f * Frame});
            world.Advance(Frame);
        }
        EXPECT_NEAR(world.GetPosition(body).z, placed.z + 3.5f, 1e-3f);
        EXPECT_NEAR(world.GetPosition(body).x, placed.x, 1e-4f);

        // A long frame of four sub-steps: the first carries the body, the others leave it there.
        const glm::vec3 before = world.GetPosition(body);
        Walk(world, body, {0.3f, 0.0f, 0.0f});
        // If the drive lasted through all four sub-steps, the body would end about 1.2 units on
        // instead of 0.3.
        world.Advance(0.1f);
        EXPECT_EQ(world.LastSubStepCount(), 4);
        EXPECT_NEAR(world.GetPosition(body).x, before.x + 0.3f, 1e-4f);
        EXPECT_NEAR(world.GetPosition(body).z, before.z, 1e-4f);
    }
}

// A placement must respect collisions rather than teleport into the wall, and the refused part of
// the move must not be stored up for later.
TEST(PhysicsPlacement, IsHeldByAWallAndNotStuckThere)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        (void)PhysicsTest::AddWall(world, {1.0f, 0.0f, 0.0f}, {0.1f, 2.0f});
        const BodyId body = PhysicsTest::AddCharacter(world, {0.0f, 0.0f, 0.0f}, crowd);

        // Asks for 3 units in all, far beyond the wall. Each walk starts from the position
        // actually reached, so the target stays at most 0.1 ahead of the held body.
        for (int i = 0; i < 30; ++i) {
            Walk(world, body, {0.1f, 0.0f, 0.0f});
            world.Advance(Frame);
        }
        const float held = world.GetPosition(body).x;
        EXPECT_LT(held, 0.5f + 0.02f) << "the wall face is at 0.9, the radius 0.4";
        // The ideal resting place is 0.9 - 0.4 = 0.5. The two bounds allow a slight overlap with
        // the wall but no bounce back from it.
        EXPECT_GT(held, 0.45f);
        EXPECT_GE(world.GetLinearVelocity(body).x, -1e-3f) << "no velocity away from the wall";

        // Left alone it stays where the wall held it.
        for (int i = 0; i < 10; ++i)
            world.Advance(Frame);
        EXPECT_NEAR(world.GetPosition(body).x, held, 1e-3f);

        // Walking back works at once.
        for (int i = 0; i < 10; ++i) {
            Walk(world, body, {-0.1f, 0.0f, 0.0f});
            world.Advance(Frame);
        }
        // Ten steps of 0.1 must give the full unit. Any leftover push towards the wall would make
        // the way back shorter.
        EXPECT_NEAR(world.GetPosition(body).x, held - 1.0f, 1e-3f);
    }
}

// Placement and impulse act on the same body in the same steps, and the result must be the sum of
// both movements.
TEST(PhysicsPlacement, KnockBackKeepsActingOnAPlacedBody)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        // The bodies stand 10 units apart so that they cannot touch, and this one gets no impulse,
        // which gives the walk alone to compare with.
        const BodyId plain = PhysicsTest::AddCharacter(world, {-10.0f, 0.0f, 0.0f}, crowd);
        const BodyId sideways = PhysicsTest::AddCharacter(world, {0.0f, 0.0f, 0.0f}, crowd);
        const BodyId forwards = PhysicsTest::AddCharacter(world, {10.0f, 0.0f, 0.0f}, crowd);
        world.AddImpulse(sideways, {2.0f, 0.0f, 0.0f});
        // The harder case: knock and walk point the same way, so clearing the whole velocity along
        // the walking direction would lose the knock as well.
        world.AddImpulse(forwards, {0.0f, 0.0f, 2.0f});

        for (int i = 0; i < 24; ++i) {
            for (const BodyId body : {plain, sideways, forwards})
                Walk(world, body, {0.0f, 0.0f, 3.5f * Frame});
            world.Advance(Frame);
        }
        // Half a second at 3.5 is 1.75 units. The impulse of 2 shows as a speed of 2, which adds 1
        // unit in the same time, so the forward body should reach 2.75.
        const float walked = 3.5f * 0.5f;
        EXPECT_NEAR(world.GetPosition(plain).z, walked, 1e-3f);
        EXPECT_NEAR(world.GetPosition(sideways).x, 1.0f, 1e-3f);
        EXPECT_NEAR(world.GetPosition(sideways).z, walked, 1e-3f);
        EXPECT_NEAR(world.GetPosition(forwards).z, walked + 1.0f, 1e-3f) << "only the drive is taken away";
        EXPECT_NEAR(world.GetLinearVelocity(forwards).z, 2.0f, 1e-3f);
    }
}

TEST(PhysicsPlacement, FarPlacementAndKinematicBodiesMoveDirectly)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId body = PhysicsTest::AddCharacter(world, {0.0f, 0.0f, 0.0f}, crowd);
        // About 54 units in one frame would need a speed near 2600 units per second, so this
        // distance checks that a jump arrives in full and is not cut short.
        world.SetPose(body, {50.0f, 0.0f, -20.0f}, Yaw(180.0f));
        world.Advance(Frame);
        EXPECT_NEAR(world.GetPosition(body).x, 50.0f, 1e-4f);
        EXPECT_NEAR(world.GetPosition(body).z, -20.0f, 1e-4f);
        // Half a turn may read as 180 or -180, hence the absolute value.
        EXPECT_NEAR(std::abs(YawDegreesOf(world.GetRotation(body))), 180.0f, 1e-3f);
        EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f)) << "no drive left behind";

        // A pending placement is carried out when the body turns kinematic (the death freeze).
        world.SetPose(body, {50.5f, 0.0f, -20.0f}, Yaw(180.0f));
        world.SetBodyType(body, Engine::BodyType::Kinematic);
        // The query looks at the simulated body, not at the waiting pose. With a radius of 0.4, a
        // body left behind at 50.0 would not cover the point 50.5.
        EXPECT_TRUE(world.OverlapSphere({50.5f, 0.0f, -20.0f}, 0.0f, Engine::AllLayers).has_value());
    }
}

TEST(PhysicsPlacement, NothingMovesAtTimeScaleZero)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId moving = PhysicsTest::AddCharacter(world, {0.0f, 0.0f, 0.0f}, crowd);
        const BodyId placed = PhysicsTest::AddCharacter(world, {5.0f, 0.0f, 0.0f}, crowd);
        world.SetLinearVelocity(moving, {3.0f, 0.0f, 0.0f});
        world.AddImpulse(placed, {0.0f, 0.0f, 1.0f});
        world.SetPose(placed, {5.5f, 0.0f, 0.0f}, Yaw(0.0f));
        int callbacks = 0;
        // Counts sub-steps, which tells a world that did not step at all from one that stepped by
        // nothing.
        world.SetSubStepCallback([&](float) { ++callbacks; });

        for (int i = 0; i < 10; ++i)
            world.Advance(0.0f * Frame);
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(world.GetPosition(moving), glm::vec3(0.0f));
        EXPECT_EQ(world.GetPosition(placed), glm::vec3(5.5f, 0.0f, 0.0f)) << "still waiting";
        // The placed body reads as 5.5 but is still found at 5.0. The shift of 0.5 exceeds its
        // radius of 0.4, so only a body at the old place can cover this point.
        EXPECT_TRUE(world.OverlapSphere({5.0f, 0.0f, 0.0f}, 0.0f, Engine::AllLayers).has_value())
            << "the simulated body has not moved";
        EXPECT_EQ(world.GetLinearVelocity(moving), glm::vec3(3.0f, 0.0f, 0.0f));

        world.Advance(Frame);
        EXPECT_EQ(callbacks, 1);
        EXPECT_NEAR(world.GetPosition(placed).x, 5.5f, 1e-5f);
        // The impulse of 1 has survived the ten empty frames and acts for exactly one frame,
        // giving 1 / 48 units along z.
        EXPECT_NEAR(world.GetPosition(placed).z, Frame, 1e-5f);
    }
}

// The per-frame copies read a body's whole pose in one call; it must give exactly what the two
// separate reads give, in every state a body of the game is in, and turns of any size placed
// one after another must read back as placed.
TEST(PhysicsPlacement, TheWholePoseReadsAsItsPartsAndTurnsOfAnySizeReadBack)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId walker = PhysicsTest::AddCharacter(world, {1.0f, 0.25f, -2.0f}, crowd);
        const BodyId frozen = AddCircle(world, {3.0f, 0.0f, 1.0f}, 0, Engine::BodyType::Kinematic, false, 0, 0.4f, crowd);
        const auto expectSame = [&world](BodyId body, const char* state) {
            // Starting values that no body here has, so an output that GetPose failed to write
            // would show up as a difference.
            glm::vec3 position(-7.0f);
            glm::quat rotation(0.0f, 0.0f, 0.0f, 0.0f);
            world.GetPose(body, position, rotation);
            EXPECT_EQ(position, world.GetPosition(body)) << state;
            EXPECT_EQ(rotation, world.GetRotation(body)) << state;
        };
        expectSame(walker, "new");
        expectSame(frozen, "kinematic");

        // Half a turn and more at a time, so the placed angle winds far past a whole turn.
        float yaw = 0.0f;
        for (int i = 0; i < 12; ++i) {
            // Twelve turns of 170 degrees make 2040, which is five whole turns and 240 degrees
            // more.
            yaw += 170.0f;
            world.SetPose(walker, world.GetPosition(walker), Yaw(yaw));
            expectSame(walker, "placement waiting");
            // The cosine of the difference ignores whole turns: 340 placed and -20 read differ by
            // 360, which gives 1. A tolerance of 1e-5 here allows about a quarter of a degree, and
            // 1e-4 after the step about 0.8.
            EXPECT_NEAR(std::cos(glm::radians(YawDegreesOf(world.GetRotation(walker)) - yaw)), 1.0f, 1e-5f)
                << "placed " << yaw;
            world.Advance(Frame);
            expectSame(walker, "stepped");
            EXPECT_NEAR(std::cos(glm::radians(YawDegreesOf(world.GetRotation(walker)) - yaw)), 1.0f, 1e-4f)
                << "reached " << yaw;
        }
        world.SetPose(frozen, {4.0f, 0.0f, 1.0f}, Yaw(-100.0f));
        expectSame(frozen, "kinematic, placed");

        world.DestroyBody(walker);
        // Not zero beforehand, so the check below proves that the call on a destroyed body
        // overwrites its outputs.
        glm::vec3 position(5.0f);
        glm::quat rotation(0.0f, 0.0f, 0.0f, 0.0f);
        world.GetPose(walker, position, rotation);
        EXPECT_EQ(position, glm::vec3(0.0f)) << "a dead body reads as the defaults";
        // The first argument is w, so this is the identity rotation.
        EXPECT_EQ(rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Poses are read and placed many times a frame, and the world may keep what it worked out for
// the last read or placement of a body: reads must give the same bits however many reads and
// placements came before. Two worlds go through the same placements and steps; one reads after
// every operation, the other only now and then, and whenever both read they must agree exactly.
TEST(PhysicsPlacement, ReadsGiveTheSameBitsWhateverWasReadBefore)
{
    // Step is added to a running position, while YawDegrees is the absolute angle to place.
    // Without Advance, the next operation replaces a placement that is still waiting.
    struct Operation {
        glm::vec3 Step;
        float YawDegrees;
        bool Advance;
    };
    // Chosen to catch a remembered result used for the wrong pose: the same placement twice, a
    // return to an earlier angle, a crossing from 179.9 to -179.9, and 750 degrees, which is 30
    // with two whole turns added.
    const Operation operations[] = {
        {{0.0f, 0.0f, 0.0f}, 30.0f, false},   {{0.0f, 0.0f, 0.0f}, 30.0f, false},
        {{0.1f, 0.0f, 0.0f}, 30.0f, true},    {{0.0f, 0.0f, 0.05f}, -75.0f, false},
        {{0.0f, 0.0f, 0.0f}, -75.0f, true},   {{0.0f, 0.0f, 0.0f}, 30.0f, true},
        {{-0.2f, 0.0f, 0.1f}, 179.9f, false}, {{0.0f, 0.0f, 0.0f}, -179.9f, true},
        {{0.0f, 0.0f, 0.0f}, 0.0f, true},     {{0.03f, 0.0f, 0.0f}, 0.0f, false},
        {{0.0f, 0.0f, 0.0f}, 720.0f + 30.0f, true},
    };
    for (const bool crowd : PhysicsTest::BodyKinds) {
        for (const auto type : {Engine::BodyType::Dynamic, Engine::BodyType::Kinematic}) {
            SCOPED_TRACE(::testing::Message() << PhysicsTest::KindName(crowd)
                                              << (type == Engine::BodyType::Dynamic ? ", dynamic" : ", kinematic"));
            PhysicsWorld often;
            PhysicsWorld seldom;
            const glm::vec3 start{1.0f, 0.0f, -2.0f};
            const BodyId a = AddCircle(often, start, 0, type, false, 0, 0.4f, crowd);
            const BodyId b = AddCircle(seldom, start, 0, type, false, 0, 0.4f, crowd);
            glm::vec3 position = start;
            for (std::size_t i = 0; i < std::size(operations); ++i) {
                SCOPED_TRACE(::testing::Message() << "operation " << i);
                const Operation& op = operations[i];
                // Kept here rather than read from a world, so both get identical input and the
                // seldom-read world is not read in passing.
                position += op.Step;
                for (PhysicsWorld* world : {&often, &seldom}) {
                    const BodyId body = world == &often ? a : b;
                    world->SetPose(body, position, Yaw(op.YawDegrees));
                    if (op.Advance)
                        world->Advance(Frame);
                }
                glm::vec3 oftenPosition;
                glm::quat oftenRotation;
                often.GetPose(a, oftenPosition, oftenRotation);
                (void)often.GetRotation(a);
                // The second world is read only after operations 2, 5 and 8, so several placements
                // and steps pass between its reads.
                if (i % 3 != 2)
                    continue;
                glm::vec3 seldomPosition;
                glm::quat seldomRotation;
                seldom.GetPose(b, seldomPosition, seldomRotation);
                // Compares bytes, because == would accept 0.0 and -0.0 as equal.
                EXPECT_EQ(std::memcmp(&oftenPosition, &seldomPosition, sizeof(glm::vec3)), 0);
                EXPECT_EQ(std::memcmp(&oftenRotation, &seldomRotation, sizeof(glm::quat)), 0)
                    << oftenRotation.w << " " << oftenRotation.y << " against " << seldomRotation.w << " "
                    << seldomRotation.y;
            }
        }
    }
}

// A paused game's clock eases towards 0 through ever smaller steps, down to denormal floats.
// Steps that small leave every body where it is, moving or placed, instead of dividing by
// them into infinite velocities; the placement waits for the next real step.
TEST(PhysicsPlacement, AClockAllButStoppedMovesNothingAndBreaksNothing)
{
    for (const bool crowd : {false, true}) {
        SCOPED_TRACE(crowd ? "crowd" : "Box2D");
        PhysicsWorld world;
        Engine::BodyDef def;
        def.Crowd = crowd;
        const BodyId body = world.CreateBody(def);
        Engine::ColliderDef collider;
        collider.Radius = 0.4f;
        ASSERT_FALSE(world.CreateCollider(body, collider).IsNull());
        world.SetLinearVelocity(body, {1.0f, 0.0f, 0.0f});
        world.Advance(Frame);
        const glm::vec3 start = world.GetPosition(body);
        // Halves the step until it underflows to zero, well over a hundred passes. Moving 0.01
        // units within a step of 1e-45 would take a speed beyond the range of a float, which is
        // where infinities would come from.
        for (float step = Frame; step > 0.0f; step *= 0.5f) {
            Walk(world, body, {0.0f, 0.0f, 0.01f});
            world.Advance(step);
        }
        const glm::vec3 after = world.GetPosition(body);
        // Stops the test here, as the range checks below mean nothing for a NaN.
        ASSERT_TRUE(std::isfinite(after.x) && std::isfinite(after.z)) << "no step of a vanishing clock is a NaN";
        EXPECT_TRUE(std::isfinite(world.GetLinearVelocity(body).x));
        EXPECT_GE(after.x, start.x - 1e-4f);
        // Frame + Frame / 2 + Frame / 4 and so on stays below 2 * Frame, and at speed 1 that is
        // about 0.042 units.
        EXPECT_LE(after.x, start.x + 2.0f * Frame + 1e-3f) << "the halving steps add up to less than two frames of drift";
        world.Advance(Frame);
        EXPECT_TRUE(std::isfinite(world.GetPosition(body).z)) << "and the next real step carries on from there";
    }
}

} // namespace
