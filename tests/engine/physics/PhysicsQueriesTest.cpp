/*
 * Asks PhysicsWorld for ray and sphere hits and checks which body or ground area answers, with its
 * point, distance and user data. Layer masks choose who may answer, triggers included, and a
 * ground area takes part in ray casts like a body. The later tests switch colliders off and on and
 * change which layers collide, then step the world for a second to see that movement follows.
 * Tests that loop over a crowd flag expect the same answers from both kinds of body.
 */
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestBodies.h"

#include <gtest/gtest.h>

namespace {

using Engine::BodyId;
using Engine::BodyType;
using Engine::LayerBit;
using Engine::PhysicsWorld;
using PhysicsTest::AddCircle;

// Forty-eight steps make one second, so a speed in the tests below is also the distance a free
// body covers in one of their loops.
constexpr float Frame = 1.0f / 48.0f;

// Three bodies in a row along +X: a solid one on layer 1, a trigger on layer 2, a solid on 3;
// the middle one of the other kind than the two outer ones, so answers from both are compared.
struct RowOfBodies {
    // Crowd and World must stay declared above the three bodies: members are initialised in order
    // of declaration, and each AddCircle call below uses both.
    explicit RowOfBodies(bool crowd) : Crowd(crowd) {}
    bool Crowd;
    PhysicsWorld World;
    // The user data differs per body (101, 102, 103), so a hit that reports another body's data is
    // noticed.
    BodyId Solid = AddCircle(World, {3.0f, 0.0f, 0.0f}, 1, BodyType::Dynamic, false, 101, 0.4f, Crowd);
    BodyId Trigger = AddCircle(World, {5.0f, 0.0f, 0.0f}, 2, BodyType::Dynamic, true, 102, 0.4f, !Crowd);
    BodyId Far = AddCircle(World, {7.0f, 0.0f, 0.0f}, 3, BodyType::Dynamic, false, 103, 0.4f, Crowd);
};

TEST(PhysicsQueries, RayFindsNearestOnItsMaskTriggersIncluded)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        RowOfBodies row(crowd);
        struct Case {
            Engine::LayerMask Mask;
            float MaxDistance;
            BodyId Expected;
            float ExpectedX;
        };
        // The expected x is the near edge of the circle, its centre less the radius: 3.0 - 0.4 =
        // 2.6. With a reach of 6.0 the far body is missed, since its edge is at 6.6. A null id
        // stands for no hit.
        const Case cases[] = {
            {LayerBit(1) | LayerBit(2) | LayerBit(3), 20.0f, row.Solid, 2.6f},
            {LayerBit(2) | LayerBit(3), 20.0f, row.Trigger, 4.6f},
            {LayerBit(3), 20.0f, row.Far, 6.6f},
            {LayerBit(3), 6.0f, BodyId{}, 0.0f},
            {LayerBit(4), 20.0f, BodyId{}, 0.0f},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mask " << c.Mask << " distance " << c.MaxDistance);
            // The direction has length 2 on purpose. Reach and reported distance must be in world
            // units and not in multiples of the direction, or the first hit would read 1.3 instead
            // of 2.6.
            const auto hit = row.World.RayCast({0.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, c.MaxDistance, c.Mask);
            ASSERT_EQ(hit.has_value(), !c.Expected.IsNull());
            if (!hit)
                continue;
            EXPECT_EQ(hit->Body, c.Expected);
            // The reported collider must lead back to the same body that the hit names.
            EXPECT_EQ(row.World.GetBody(hit->Collider), c.Expected);
            EXPECT_EQ(hit->UserData, row.World.GetUserData(c.Expected));
            EXPECT_NEAR(hit->Point.x, c.ExpectedX, 1e-4f);
            // The ray runs one unit above the bodies' positions, and the hit point keeps the ray's
            // height rather than taking the body's.
            EXPECT_FLOAT_EQ(hit->Point.y, 1.0f);
            EXPECT_NEAR(hit->Distance, c.ExpectedX, 1e-4f);
            EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-4f);
        }
    }
}

TEST(PhysicsQueries, SphereFindsOneOnItsMaskTriggersIncluded)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        RowOfBodies row(crowd);
        Engine::BodyDef wallDef;
        wallDef.Type = BodyType::Static;
        // With its half extents of 2.0 and 0.5 the box covers x from -2 to 2 and z from 9.5 to
        // 10.5, which the wall cases below are measured against.
        wallDef.Position = {0.0f, 0.0f, 10.0f};
        const BodyId wall = row.World.CreateBody(wallDef);
        Engine::ColliderDef box;
        box.Shape = Engine::ColliderShape::Box;
        box.HalfExtents = {2.0f, 0.5f};
        box.Layer = 4;
        (void)row.World.CreateCollider(wall, box);

        struct Case {
            glm::vec3 Centre;
            float Radius;
            Engine::LayerMask Mask;
            BodyId Expected;
        };
        // Pairs on either side of the limit: x 3.5 is 0.1 outside the solid circle, so radius 0.2
        // touches it and 0.05 does not; z 11.0 is 0.5 outside the wall, so 0.6 touches and 0.4
        // does not. Radius 0 asks whether the point itself lies inside a shape.
        const Case cases[] = {
            {{5.0f, 2.0f, 0.0f}, 0.1f, LayerBit(2), row.Trigger},
            {{5.0f, 0.0f, 0.0f}, 0.1f, LayerBit(1) | LayerBit(3), BodyId{}},
            {{3.5f, 0.0f, 0.0f}, 0.2f, Engine::AllLayers, row.Solid},
            {{3.5f, 0.0f, 0.0f}, 0.05f, Engine::AllLayers, BodyId{}},
            {{3.1f, 0.0f, 0.1f}, 0.0f, LayerBit(1), row.Solid},
            {{1.9f, 0.0f, 10.4f}, 0.0f, LayerBit(4), wall},
            {{1.9f, 0.0f, 11.0f}, 0.4f, LayerBit(4), BodyId{}},
            {{1.9f, 0.0f, 11.0f}, 0.6f, LayerBit(4), wall},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "centre " << c.Centre.x << "," << c.Centre.z << " radius " << c.Radius);
            const auto hit = row.World.OverlapSphere(c.Centre, c.Radius, c.Mask);
            // Stops on a hit too many as well as on a missing one, so the checks below may read
            // the hit.
            ASSERT_EQ(hit.has_value(), !c.Expected.IsNull());
            if (hit) {
                EXPECT_EQ(hit->Body, c.Expected);
                EXPECT_EQ(hit->UserData, row.World.GetUserData(c.Expected));
            }
        }
    }
}

TEST(PhysicsQueries, CameraRayMeetsGroundAreaExactly)
{
    PhysicsWorld world;
    constexpr Engine::PhysicsLayer FireArea = 5;
    constexpr Engine::PhysicsLayer Enemy = 6;
    Engine::GroundAreaDef ground;
    ground.Centre = {0.0f, 0.0f, 0.0f};
    ground.HalfExtents = {10.0f, 10.0f};
    ground.Layer = FireArea;
    ground.UserData = 77;
    const Engine::GroundAreaId area = world.CreateGroundArea(ground);
    // Copies the layer and user data of the first area, so hits on the two are told apart by place
    // and not by user data.
    Engine::GroundAreaDef strip = ground;
    strip.Centre = {0.0f, 0.5f, 40.0f};
    strip.HalfExtents = {10.0f, 1.0f};
    strip.YawDegrees = 45.0f;
    (void)world.CreateGroundArea(strip);
    // Stands halfway along the track from the camera to (3, 0, 4): at z -5.5 the ray has covered
    // 9.5 of 19 units in z, so x is 1.5 and the height still 10.
    const BodyId enemy = AddCircle(world, {1.5f, 0.0f, -5.5f}, Enemy);

    const glm::vec3 camera{0.0f, 20.0f, -15.0f};
    auto aimAt = [&](glm::vec3 target, Engine::LayerMask mask, float maxDistance = 300.0f) {
        // The difference is passed on without being normalised, so the reach counts from the
        // camera in world units and may run past the target.
        return world.RayCast(camera, target - camera, maxDistance, mask);
    };

    const auto hit = aimAt({3.0f, 0.0f, 4.0f}, LayerBit(FireArea));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->GroundArea, area);
    EXPECT_TRUE(hit->Body.IsNull());
    EXPECT_EQ(hit->UserData, 77u);
    EXPECT_NEAR(hit->Point.x, 3.0f, 1e-4f);
    EXPECT_NEAR(hit->Point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->Point.z, 4.0f, 1e-4f);
    // The length is the root of 9 + 400 + 361, about 27.7, which is why the same aim with a reach
    // of 20 finds nothing further down.
    EXPECT_NEAR(hit->Distance, glm::length(glm::vec3(3.0f, -20.0f, 19.0f)), 1e-3f);
    EXPECT_FLOAT_EQ(hit->Normal.y, 1.0f);

    // The strip is turned 45 degrees, so its long side runs along (1, 0, -1).
    const auto onStrip = aimAt({5.0f, 0.5f, 35.0f}, LayerBit(FireArea));
    ASSERT_TRUE(onStrip.has_value());
    EXPECT_NEAR(onStrip->Point.y, 0.5f, 1e-4f);
    // The mirrored target is about 7.1 across the strip, whose half width is only 1. A yaw applied
    // with the wrong sign would swap the two results.
    EXPECT_FALSE(aimAt({5.0f, 0.5f, 45.0f}, LayerBit(FireArea)).has_value());

    EXPECT_FALSE(aimAt({30.0f, 0.0f, 0.0f}, LayerBit(FireArea)).has_value()) << "beside the area";
    EXPECT_FALSE(aimAt({3.0f, 0.0f, 4.0f}, LayerBit(FireArea), 20.0f).has_value()) << "out of reach";
    // Looking straight up, away from the ground plane, must not count as a hit behind the camera.
    EXPECT_FALSE(world.RayCast(camera, {0.0f, 1.0f, 0.0f}, 300.0f, LayerBit(FireArea)).has_value());
    EXPECT_FALSE(aimAt({3.0f, 0.0f, 4.0f}, LayerBit(Enemy + 1)).has_value());

    // An enemy standing on the ray's ground track is met first when its layer is asked for.
    const auto throughEnemy = aimAt({3.0f, 0.0f, 4.0f}, LayerBit(FireArea) | LayerBit(Enemy));
    ASSERT_TRUE(throughEnemy.has_value());
    EXPECT_EQ(throughEnemy->Body, enemy);
    // The ray enters the enemy's circle at a height of roughly 10.4, so the hit point lies on the
    // ray and not at the enemy's feet.
    EXPECT_GT(throughEnemy->Point.y, 5.0f);
    EXPECT_LT(throughEnemy->Distance, hit->Distance);

    world.DestroyGroundArea(area);
    // The id goes dead at once, and the ray cast after it finds nothing without any Advance in
    // between.
    EXPECT_FALSE(world.IsAlive(area));
    EXPECT_FALSE(aimAt({3.0f, 0.0f, 4.0f}, LayerBit(FireArea)).has_value());
}

TEST(PhysicsColliders, DisabledColliderIsNotHitAndDoesNotCollide)
{
    for (const bool crowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(PhysicsTest::KindName(crowd));
        PhysicsWorld world;
        const BodyId wall = PhysicsTest::AddWall(world, {2.0f, 0.0f, 0.0f}, {0.2f, 3.0f}, 1);
        const Engine::ColliderId collider = world.GetColliders(wall).front();
        const BodyId mover = PhysicsTest::AddCharacter(world, {0.0f, 0.0f, 0.0f}, crowd);
        world.SetLinearVelocity(mover, {4.0f, 0.0f, 0.0f});

        world.SetEnabled(collider, false);
        EXPECT_FALSE(world.IsEnabled(collider));
        EXPECT_FALSE(world.RayCast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, LayerBit(1)).has_value());
        EXPECT_FALSE(world.OverlapSphere({2.0f, 0.0f, 0.0f}, 0.1f, LayerBit(1)).has_value());
        for (int i = 0; i < 48; ++i)
            world.Advance(Frame);
        // At speed 4 for one second a free body ends near x 4, while an active wall would have
        // stopped it at 2 - 0.2 - 0.4 = 1.4.
        EXPECT_GT(world.GetPosition(mover).x, 3.5f) << "passed through the disabled wall";

        world.SetEnabled(collider, true);
        EXPECT_TRUE(world.RayCast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 10.0f, LayerBit(1)).has_value());
        world.SetLinearVelocity(mover, {-4.0f, 0.0f, 0.0f});
        for (int i = 0; i < 48; ++i)
            world.Advance(Frame);
        // Coming back, the mover should rest near 2 + 0.2 + 0.4 = 2.6. Without the wall it would
        // have returned to about 0.
        EXPECT_GT(world.GetPosition(mover).x, 2.5f) << "held by the wall switched back on";

        // A disabled character is not found either, and is found again once enabled.
        const Engine::ColliderId own = world.GetColliders(mover).front();
        const glm::vec3 at = world.GetPosition(mover);
        // Switching a collider must show in queries at once, as no step runs between these changes
        // and the checks.
        world.SetEnabled(own, false);
        EXPECT_FALSE(world.OverlapSphere(at, 0.1f, LayerBit(0)).has_value());
        world.SetEnabled(own, true);
        EXPECT_TRUE(world.OverlapSphere(at, 0.1f, LayerBit(0)).has_value());
    }
}

TEST(PhysicsLayers, CollisionMatrixDecidesWhichBodiesMeet)
{
    // Every pairing of the two kinds of body: both Box2D, both crowd, and mixed.
    for (const bool collide : {true, false})
    for (const bool leftCrowd : PhysicsTest::BodyKinds)
    for (const bool rightCrowd : PhysicsTest::BodyKinds) {
        SCOPED_TRACE(testing::Message() << (collide ? "layers collide, " : "layers pass, ")
                                        << PhysicsTest::KindName(leftCrowd) << " meets "
                                        << PhysicsTest::KindName(rightCrowd));
        PhysicsWorld world;
        world.SetLayersCollide(1, 2, collide);
        // Set as (1, 2) and read as (2, 1): the order of the two layers must not matter. The next
        // check makes sure that layer 1 still collides with itself.
        EXPECT_EQ(world.LayersCollide(2, 1), collide);
        EXPECT_TRUE(world.LayersCollide(1, 1));
        const BodyId left = AddCircle(world, {-1.0f, 0.0f, 0.0f}, 1, BodyType::Dynamic, false, 0, 0.4f, leftCrowd);
        const BodyId right = AddCircle(world, {1.0f, 0.0f, 0.0f}, 2, BodyType::Dynamic, false, 0, 0.4f, rightCrowd);
        world.SetLinearVelocity(left, {3.0f, 0.0f, 0.0f});
        world.SetLinearVelocity(right, {-3.0f, 0.0f, 0.0f});
        for (int i = 0; i < 48; ++i)
            world.Advance(Frame);
        // They start 2 units apart and move 3 units each if nothing stops them, ending near 2 and
        // -2 with their order swapped. Bodies that meet keep their order, so one comparison serves
        // both settings.
        EXPECT_EQ(world.GetPosition(left).x < world.GetPosition(right).x, collide);
    }
}

} // namespace
