/*
 * Drives PhysicsWorld through its public calls and checks bodies, colliders, handles and the split
 * of an advance into sub-steps. Each test builds its own world, so nothing carries over from one
 * to the next. The usual path is to create bodies, often with the helpers in PhysicsTestBodies.h,
 * act on them with setters, impulses or Advance, and read back pose, velocity, collider lists or
 * what OverlapSphere finds. Behaviour that both kinds of body must share runs in a loop over
 * BodyKinds, with the kind named in the trace of a failure.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Engine::BodyId;
using Engine::BodyType;
using Engine::LayerBit;
using Engine::PhysicsWorld;
using PhysicsTest::AddCircle;

// About 0.0208 s, below the longest sub-step of 1/40 s, so Advance(Frame) runs exactly one step.
constexpr float Frame = 1.0f / 48.0f;

TEST(PhysicsBodies, KinematicBodyIgnoresImpulsesAndVelocities)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId body = PhysicsTest::AddCharacter(world, {1.0f, 0.0f, 1.0f}, crowd);
        // The speed is given while the body is still dynamic, so that the change of type has
        // something to clear.
        world.SetLinearVelocity(body, {2.0f, 0.0f, 0.0f});
        world.SetBodyType(body, BodyType::Kinematic);
        EXPECT_EQ(world.GetBodyType(body), BodyType::Kinematic);
        EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f)) << "made kinematic, it stops";

        // Each of these would move a dynamic body: the explosion alone, at distance 1 of radius 5,
        // would give a speed of 8. Ten frames are about 0.2 s, long enough for a leaked speed of 3
        // to show as a shift of 0.6.
        world.AddImpulse(body, {10.0f, 0.0f, 0.0f});
        world.AddExplosionImpulse(body, 10.0f, {0.0f, 0.0f, 1.0f}, 5.0f);
        world.SetLinearVelocity(body, {3.0f, 0.0f, 0.0f});
        world.SetAngularVelocity(body, {0.0f, 3.0f, 0.0f});
        for (int i = 0; i < 10; ++i)
            world.Advance(Frame);
        // Compared exactly, since a body that is not moved must not drift by even a rounding
        // error.
        EXPECT_EQ(world.GetPosition(body), glm::vec3(1.0f, 0.0f, 1.0f));
        EXPECT_EQ(world.GetLinearVelocity(body), glm::vec3(0.0f));

        // Placed, it moves there at once: queries see it without a step.
        world.SetPose(body, {6.0f, 0.0f, 1.0f}, PhysicsTest::Yaw(0.0f));
        // A radius of zero asks about a single point, here the centre of the circle just placed.
        const auto hit = world.OverlapSphere({6.0f, 0.0f, 1.0f}, 0.0f, Engine::AllLayers);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->Body, body);

        // The calls ignored above must not have been stored for later: a remembered speed of 3
        // would make this read 4 instead of 1.
        world.SetBodyType(body, BodyType::Dynamic);
        world.AddImpulse(body, {1.0f, 0.0f, 0.0f});
        EXPECT_NEAR(world.GetLinearVelocity(body).x, 1.0f, 1e-5f) << "mass 1 again, impulse acts";
    }
}

TEST(PhysicsBodies, ExplosionPushesAwayAndFallsOffToTheRadius)
{
    PhysicsWorld world;
    struct Case {
        glm::vec3 Position;
        float UpwardsModifier;
        glm::vec3 ExpectedVelocity;
    };
    // Strength 10, radius 5, centre at the origin, mass 1.
    const float diagonal = std::sqrt(0.5f);
    // The speed is strength * (1 - distance / radius) / mass, directed away from the centre. At
    // distance 1 that is 10 * (1 - 1/5) = 8, at 2.5 it is 5, and at 5 nothing is left. The upwards
    // modifier of 2 lowers the centre for the direction only: the size stays 10 * (1 - 2/5) = 6,
    // and the sideways share of the diagonal is 0.707. A body right at the centre has no direction
    // and gets no push. The last case lies 5 away only when height counts; without it the distance
    // would be 4 and z would be 2.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 0.0f, {8.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, -2.5f}, 0.0f, {0.0f, 0.0f, -5.0f}},
        {{2.0f, 0.0f, 0.0f}, 2.0f, {6.0f * diagonal, 0.0f, 0.0f}},
        {{5.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 3.0f, 4.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases)
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(testing::Message() << PhysicsTest::KindName(crowd) << " at " << c.Position.x << ","
                                        << c.Position.y << "," << c.Position.z);
        const BodyId body = PhysicsTest::AddCharacter(world, c.Position, crowd);
        world.AddExplosionImpulse(body, 10.0f, glm::vec3(0.0f), 5.0f, c.UpwardsModifier);
        const glm::vec3 velocity = world.GetLinearVelocity(body);
        EXPECT_NEAR(velocity.x, c.ExpectedVelocity.x, 1e-4f);
        // Exactly zero even with the upwards modifier, because the vertical part of a push is
        // dropped.
        EXPECT_EQ(velocity.y, 0.0f);
        EXPECT_NEAR(velocity.z, c.ExpectedVelocity.z, 1e-4f);
        world.DestroyBody(body);
    }
}

TEST(PhysicsBodies, PoseIsHeightAndPureYaw)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        Engine::BodyDef def;
        def.Crowd = crowd;
        def.Position = {1.0f, 2.5f, 3.0f};
        // A tilted rotation whose heading is +X: only the yaw of 90 degrees is kept.
        def.Rotation = PhysicsTest::Yaw(90.0f) * glm::angleAxis(0.3f, glm::vec3(1.0f, 0.0f, 0.0f));
        const BodyId body = world.CreateBody(def);
        (void)world.CreateCollider(body, Engine::ColliderDef{});

        // A quaternion with x and z at zero turns about the Y axis alone, so this shows that the
        // tilt is gone.
        const glm::quat rotation = world.GetRotation(body);
        EXPECT_NEAR(rotation.x, 0.0f, 1e-6f);
        EXPECT_NEAR(rotation.z, 0.0f, 1e-6f);
        // A yaw of 90 degrees takes +Z to +X, so the heading survives although the tilt does not.
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
        EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(world.GetPosition(body).y, 2.5f);

        // A positive angular velocity about +Y turns +Z towards +X, as a positive yaw does.
        world.SetRotation(body, PhysicsTest::Yaw(0.0f));
        world.Advance(Frame);
        world.SetAngularVelocity(body, {0.0f, 1.0f, 0.0f});
        world.Advance(0.1f);
        EXPECT_NEAR(world.GetAngularVelocity(body).y, 1.0f, 1e-5f);
        // 0.1 s at 1 radian per second is a yaw of 0.1, and sin(0.1) is 0.0998, just over the
        // bound. A turn the wrong way would give -0.0998.
        EXPECT_GT((world.GetRotation(body) * glm::vec3(0.0f, 0.0f, 1.0f)).x, 0.09f);
        EXPECT_FLOAT_EQ(world.GetPosition(body).y, 2.5f) << "the height never changes in a step";
    }
}

TEST(PhysicsWorldAdvance, SubStepsAreEqualAndAtMostOneFortieth)
{
    struct Case {
        float Seconds;
        int ExpectedSteps;
    };
    // The count is the time divided by 1/40 s, rounded up: 0.03 s needs two steps of 0.015, and
    // 1/3 s is 13.3 and so takes 14. The 5 s are first cut to MaximumAdvanceSeconds, which leaves
    // 40 steps. Zero, negative and NaN times run no step.
    const Case cases[] = {
        {0.1f, 4}, {0.025f, 1}, {1.0f / 48.0f, 1}, {0.03f, 2}, {1.0f / 3.0f, 14},
        {5.0f, 40}, {0.0f, 0}, {-0.1f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "advance " << c.Seconds);
        PhysicsWorld world;
        std::vector<float> steps;
        // Records the length of each sub-step as it runs, so that LastSubStepCount can be checked
        // against an independent count.
        world.SetSubStepCallback([&](float seconds) { steps.push_back(seconds); });
        world.Advance(c.Seconds);
        ASSERT_EQ(static_cast<int>(steps.size()), c.ExpectedSteps);
        EXPECT_EQ(world.LastSubStepCount(), c.ExpectedSteps);
        // For the cases without steps this may be negative or NaN, but the loop below is then
        // empty, so neither it nor the division by zero steps is used.
        const float total = std::min(c.Seconds, PhysicsWorld::MaximumAdvanceSeconds);
        for (const float step : steps) {
            EXPECT_FLOAT_EQ(step, total / static_cast<float>(c.ExpectedSteps));
            // The small factor leaves room for rounding when a step lands on the limit itself, as
            // 0.1 / 4 = 0.025 does.
            EXPECT_LE(step, PhysicsWorld::MaximumSubStepSeconds * 1.0001f);
        }
    }
}

TEST(PhysicsHandles, DestroyedAndNullHandlesAreHarmless)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId body = AddCircle(world, {1.0f, 0.0f, 0.0f}, 0, BodyType::Dynamic, false, 5, 0.4f, crowd);
        // The collider's handle is fetched while its body lives, since a dead body lists no
        // colliders.
        const Engine::ColliderId collider = world.GetColliders(body).front();
        world.DestroyBody(body);
        // The second call must change nothing; the count below would show a body taken off twice.
        world.DestroyBody(body);
        EXPECT_FALSE(world.IsAlive(body));
        EXPECT_FALSE(world.IsAlive(collider));
        EXPECT_EQ(world.BodyCount(), 0);

        // Three ways to be dead: a body that was destroyed, the null handle, and an index no body
        // here ever had. Setters must do nothing and getters must give zero or empty. The
        // destroyed body carried user data 5, so reading 0 shows that its old slot is not looked
        // at.
        for (const BodyId stale : {body, BodyId{}, BodyId{999, 1}}) {
            world.SetPose(stale, {4.0f, 0.0f, 0.0f}, PhysicsTest::Yaw(10.0f));
            world.SetLinearVelocity(stale, {1.0f, 0.0f, 0.0f});
            world.AddImpulse(stale, {1.0f, 0.0f, 0.0f});
            world.AddExplosionImpulse(stale, 1.0f, glm::vec3(0.0f), 5.0f);
            world.SetBodyType(stale, BodyType::Kinematic);
            EXPECT_EQ(world.GetPosition(stale), glm::vec3(0.0f));
            EXPECT_EQ(world.GetUserData(stale), 0u);
            EXPECT_TRUE(world.GetColliders(stale).empty());
            EXPECT_TRUE(world.CreateCollider(stale, Engine::ColliderDef{}).IsNull());
        }
        // This collider went with its body. Calls on it must do nothing, and it has no body to
        // name.
        world.SetEnabled(collider, true);
        world.SetLayer(collider, 3);
        world.DestroyCollider(collider);
        EXPECT_FALSE(world.IsEnabled(collider));
        EXPECT_TRUE(world.GetBody(collider).IsNull());
        world.Advance(Frame);

        // The slot is reused by the next body; the old handle stays dead.
        const BodyId next = PhysicsTest::AddCharacter(world, {1.0f, 0.0f, 0.0f}, crowd);
        // Old and new handle share the index, so only the other number in the handle tells them
        // apart.
        EXPECT_EQ(next.Index, body.Index);
        EXPECT_TRUE(world.IsAlive(next));
        EXPECT_FALSE(world.IsAlive(body));
        // Were the index alone compared, this would destroy the new body.
        world.DestroyBody(body);
        EXPECT_TRUE(world.IsAlive(next));
        EXPECT_FALSE(world.IsAlive(collider));
        EXPECT_EQ(world.GetColliders(next).size(), 1u);
        EXPECT_FALSE(world.OverlapSphere({1.0f, 0.0f, 0.0f}, 0.1f, Engine::AllLayers)->Body == body);
    }
}

TEST(PhysicsHandles, InvalidDefinitionsGiveNullHandles)
{
    PhysicsWorld world;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Engine::BodyDef badBody;
    // Each bad definition starts from the defaults and spoils one field, so a null handle can be
    // put down to that field.
    badBody.Position.x = nan;
    EXPECT_TRUE(world.CreateBody(badBody).IsNull());
    badBody = {};
    // An impulse is divided by the mass, so a dynamic body cannot have a mass of zero.
    badBody.Mass = 0.0f;
    EXPECT_TRUE(world.CreateBody(badBody).IsNull());

    const BodyId body = world.CreateBody(Engine::BodyDef{});
    Engine::ColliderDef badCollider;
    badCollider.Radius = 0.0f;
    EXPECT_TRUE(world.CreateCollider(body, badCollider).IsNull());
    badCollider = {};
    // Layer 16 is already out of range.
    badCollider.Layer = 16;
    EXPECT_TRUE(world.CreateCollider(body, badCollider).IsNull());
    badCollider = {};
    badCollider.Shape = Engine::ColliderShape::Box;
    // One side of zero is enough to refuse a box, even when the other is fine.
    badCollider.HalfExtents = {1.0f, 0.0f};
    EXPECT_TRUE(world.CreateCollider(body, badCollider).IsNull());
    Engine::GroundAreaDef badArea;
    badArea.HalfExtents = {-1.0f, 1.0f};
    EXPECT_TRUE(world.CreateGroundArea(badArea).IsNull());

    // A refused collider must not leave an entry in the body's list.
    EXPECT_TRUE(world.GetColliders(body).empty());
    EXPECT_FALSE(world.RayCast(glm::vec3(nan), {1.0f, 0.0f, 0.0f}, 10.0f, Engine::AllLayers).has_value());
    EXPECT_FALSE(world.RayCast(glm::vec3(0.0f), glm::vec3(0.0f), 10.0f, Engine::AllLayers).has_value());
    EXPECT_FALSE(world.OverlapSphere(glm::vec3(0.0f), -1.0f, Engine::AllLayers).has_value());
    // A pose that is not finite is ignored as a whole, so the body stays at the origin where it
    // was made.
    world.SetPose(body, glm::vec3(nan), PhysicsTest::Yaw(0.0f));
    EXPECT_EQ(world.GetPosition(body), glm::vec3(0.0f));
}

TEST(PhysicsColliders, ABodyTakesUpToItsMaximumInCreationOrder)
{
    PhysicsWorld world;
    const BodyId body = world.CreateBody(Engine::BodyDef{});
    std::vector<Engine::ColliderId> made;
    for (int i = 0; i < PhysicsWorld::MaximumCollidersPerBody; ++i) {
        Engine::ColliderDef def;
        // Collider i sits at x = i, so the queries at the end can pick out a single one by its
        // place.
        def.Offset = {static_cast<float>(i), 0.0f, 0.0f};
        made.push_back(world.CreateCollider(body, def));
        ASSERT_FALSE(made.back().IsNull()) << i;
    }
    EXPECT_TRUE(world.CreateCollider(body, Engine::ColliderDef{}).IsNull()) << "one past the maximum";
    world.DestroyCollider(made[2]);
    made.erase(made.begin() + 2);
    // Taking one from the middle must close the gap without moving the last into its place. The
    // four-iterator form of std::equal also fails when the lengths differ.
    const auto listed = world.GetColliders(body);
    EXPECT_TRUE(std::equal(listed.begin(), listed.end(), made.begin(), made.end())) << "the rest keep their order";
    EXPECT_FALSE(world.CreateCollider(body, Engine::ColliderDef{}).IsNull()) << "room again";
    // The collider added a line above uses the default offset, so it does not fill the gap at x =
    // 2.
    EXPECT_FALSE(world.OverlapSphere({2.0f, 0.0f, 0.0f}, 0.0f, Engine::AllLayers).has_value()) << "the destroyed one";
    EXPECT_TRUE(world.OverlapSphere({3.0f, 0.0f, 0.0f}, 0.0f, Engine::AllLayers).has_value());
}

TEST(PhysicsColliders, EachBodyListsItsOwnAsBodiesComeAndGo)
{
    // Bodies with one collider and with several, made and destroyed in between, so that room a
    // destroyed body held is taken by the next that needs it.
    PhysicsWorld world;
    // Radius 0.25 with centres at least 1 apart keeps the colliders separate, so a query of radius
    // 0.1 at one centre can touch no other.
    const auto addAt = [&](BodyId body, float x) {
        Engine::ColliderDef def;
        def.Offset = {x, 0.0f, 0.0f};
        def.Radius = 0.25f;
        return world.CreateCollider(body, def);
    };
    // Checks the link in both directions: the body lists exactly these colliders in this order,
    // and each collider names the body as its owner.
    const auto expectList = [&](BodyId body, const std::vector<Engine::ColliderId>& expected, const char* what) {
        const auto listed = world.GetColliders(body);
        EXPECT_TRUE(std::equal(listed.begin(), listed.end(), expected.begin(), expected.end())) << what;
        for (const Engine::ColliderId collider : expected)
            EXPECT_EQ(world.GetBody(collider), body) << what;
    };
    const BodyId first = world.CreateBody(Engine::BodyDef{});
    // The elements of a braced list are evaluated from left to right, so the vector is in order of
    // creation.
    const std::vector<Engine::ColliderId> firsts{addAt(first, 0.0f), addAt(first, 1.0f), addAt(first, 2.0f)};
    const BodyId single = world.CreateBody(Engine::BodyDef{});
    std::vector<Engine::ColliderId> singles{addAt(single, 10.0f)};
    expectList(first, firsts, "three");
    expectList(single, singles, "one");

    world.DestroyBody(first);
    for (const Engine::ColliderId collider : firsts)
        EXPECT_FALSE(world.IsAlive(collider));
    const BodyId second = world.CreateBody(Engine::BodyDef{});
    std::vector<Engine::ColliderId> seconds{addAt(second, 20.0f), addAt(second, 21.0f)};
    // This body grows from one collider to two after another has moved into the freed room, so
    // neither list may run into the other.
    singles.push_back(addAt(single, 11.0f));
    expectList(second, seconds, "two in the room the destroyed body left");
    expectList(single, singles, "a second for the body that had one");

    // Down to none and up again keeps the order of creation.
    world.DestroyCollider(seconds[0]);
    world.DestroyCollider(seconds[1]);
    expectList(second, {}, "none left");
    seconds = {addAt(second, 22.0f), addAt(second, 23.0f), addAt(second, 24.0f)};
    // Removing the middle one leaves 22 and 24, which must still be listed in that order.
    world.DestroyCollider(seconds[1]);
    seconds.erase(seconds.begin() + 1);
    expectList(second, seconds, "made again, one taken out");
    expectList(single, singles, "untouched by the other body");
    EXPECT_FALSE(world.OverlapSphere({0.0f, 0.0f, 0.0f}, 0.1f, Engine::AllLayers).has_value()) << "the destroyed body's";
    EXPECT_FALSE(world.OverlapSphere({23.0f, 0.0f, 0.0f}, 0.1f, Engine::AllLayers).has_value()) << "the one taken out";
    // One query for each collider that is left: 11 belongs to the body that was never emptied, 22
    // and 24 to the one that was refilled.
    for (const float x : {11.0f, 22.0f, 24.0f}) {
        const auto hit = world.OverlapSphere({x, 0.0f, 0.0f}, 0.1f, Engine::AllLayers);
        ASSERT_TRUE(hit.has_value()) << x;
        EXPECT_EQ(hit->Body, x == 11.0f ? single : second) << x;
    }
}

// Box2D can work out a mass from the shapes of a body, so adding or removing a collider could
// replace the mass given in the definition. Both are done here before the impulse.
TEST(PhysicsBodies, MassIsTheBodysWhateverItsColliders)
{
    PhysicsWorld world;
    Engine::BodyDef def;
    def.Mass = 2.0f;
    const BodyId body = world.CreateBody(def);
    Engine::ColliderDef small;
    small.Radius = 0.2f;
    const Engine::ColliderId first = world.CreateCollider(body, small);
    Engine::ColliderDef large;
    large.Shape = Engine::ColliderShape::Box;
    large.HalfExtents = {3.0f, 1.0f};
    (void)world.CreateCollider(body, large);
    world.DestroyCollider(first);
    ASSERT_EQ(world.GetColliders(body).size(), 1u);
    // 4 / 2 = 2 along x. A mass taken from the 6 by 2 box that remains would give another speed.
    world.AddImpulse(body, {4.0f, 3.0f, 0.0f});
    EXPECT_NEAR(world.GetLinearVelocity(body).x, 2.0f, 1e-5f);
}

} // namespace
