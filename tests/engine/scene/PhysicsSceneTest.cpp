/*
 * Checks that physics queries, bodies and scene objects stay tied together. Characters are built
 * as a root with a body and a child with a collider, then found by rays and spheres, moved,
 * disabled and destroyed. The query calls name no scene, so each test makes its Runtime before
 * using them. Destroyed objects are given a frame to leave before the tests look at what remains.
 */
#include "engine/scene/Collider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Engine;

constexpr int EnemyLayer = 3;

// A character: a body on the root, its circle collider on a child.
SceneObject& MakeCharacter(Scene& scene, const glm::vec3& position)
{
    SceneObject& root = scene.CreateObject("character");
    root.GetTransform().SetPosition(position);
    root.AddComponent<Rigidbody>().LinearDamping = 2.0f;
    SceneObject& footprint = scene.CreateObject("footprint", &root);
    auto& collider = footprint.AddComponent<Collider>();
    collider.Radius = 0.4f;
    collider.Layer = EnemyLayer;
    // Comes last, when the child and both components are in place: this one call on the root also
    // brings in the child's collider, which the tests then query without running a frame.
    scene.Birth(root);
    return root;
}

TEST(PhysicsScene, QueriesReachTheBodyAndItsSceneObject)
{
    Runtime runtime;
    SceneObject& enemy = MakeCharacter(runtime.GetScene(), {0, 0, 5});
    const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerBit(EnemyLayer));
    ASSERT_TRUE(hit);
    // The collider sits on the footprint child, yet the hit names the root that carries the body.
    EXPECT_EQ(hit->Object, &enemy);
    EXPECT_EQ(hit->Body, enemy.GetComponent<Rigidbody>());
    // The ray meets the near side of the circle: centre 5 minus radius 0.4.
    EXPECT_NEAR(hit->Point.z, 4.6f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerBit(EnemyLayer + 1))) << "other layers miss";

    // Called on the root, it reaches the child's collider, and the next query sees the change
    // without a frame between.
    Collider::SetAllEnabled(enemy, false);
    EXPECT_FALSE(Physics::OverlapSphere({0, 0, 5}, 0.2f, LayerBit(EnemyLayer))) << "a disabled collider is not hit";
    Collider::SetAllEnabled(enemy, true);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.2f, LayerBit(EnemyLayer)));
}

TEST(PhysicsScene, PlacedBodiesArriveAndDestroyedOnesLeaveTheWorld)
{
    Runtime runtime;
    SceneObject& walker = MakeCharacter(runtime.GetScene(), {0, 0, 0});
    auto& body = *walker.GetComponent<Rigidbody>();
    body.Place({0.05f, 0, 0}, glm::quat(1, 0, 0, 0));
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_NEAR(body.Position().x, 0.05f, 1e-4f);
    runtime.GetScene().Destroy(walker);
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_EQ(runtime.GetPhysics().World().BodyCount(), 0);
    EXPECT_FALSE(Physics::OverlapSphere({0.05f, 0, 0}, 0.2f, AllLayers));
}

TEST(PhysicsScene, TheAimRayMeetsTheGroundArea)
{
    Runtime runtime;
    Physics::AddGroundArea(EnemyLayer + 1, {0, 0, 0}, {50, 50});
    // The ray drops 10 while it moves 10 along z, so from (3, 10, -10) it reaches the ground at
    // (3, 0, 0), about 14.1 away and within the 100 allowed.
    const auto hit = Physics::Raycast({3, 10, -10}, glm::normalize(glm::vec3(0, -10, 10)), 100.0f, LayerBit(EnemyLayer + 1));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->Point.x, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->Point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit->Point.z, 0.0f, 1e-3f);
}

} // namespace

namespace {

// Bodies leave the scene's list in any order (the last one moves into the gap): every body
// left still moves its own object, first and last of the list included.
TEST(PhysicsScene, ATransformFollowsItsBodyAfterTheSteps)
{
    Engine::Runtime runtime;
    std::vector<Engine::SceneObject*> walkers;
    // Standing 3 apart with a radius of 0.4, the characters never touch, so no collision disturbs
    // their motion.
    for (int i = 0; i < 6; ++i)
        walkers.push_back(&MakeCharacter(runtime.GetScene(), {0, 0, 3.0f * static_cast<float>(i)}));
    // Takes one from the middle, the first and the last. Leaving in this order, 0 1 2 3 4 5
    // becomes 0 5 2 3 4, then 4 5 2 3, then 4 3 2, so the survivors change places.
    for (const int gone : {1, 0, 5})
        runtime.GetScene().Destroy(*walkers[static_cast<std::size_t>(gone)]);
    runtime.Frame(VostremarTest::FrameSeconds);
    for (const int left : {2, 3, 4}) {
        SCOPED_TRACE(left);
        Engine::SceneObject& walker = *walkers[static_cast<std::size_t>(left)];
        auto& body = *walker.GetComponent<Engine::Rigidbody>();
        // Speeds of 3, 4 and 5 differ, so an object following the wrong body would end up visibly
        // elsewhere.
        body.SetVelocity({1.0f + static_cast<float>(left), 0, 0});
        runtime.Frame(VostremarTest::FrameSeconds);
        EXPECT_GT(body.Position().x, 0.0f);
    }
    // A second loop, because each frame above moves all the survivors; poses are compared once the
    // last frame is over. Equality is exact, with no tolerance.
    for (const int left : {2, 3, 4}) {
        SCOPED_TRACE(left);
        Engine::SceneObject& walker = *walkers[static_cast<std::size_t>(left)];
        const auto& body = *walker.GetComponent<Engine::Rigidbody>();
        EXPECT_EQ(walker.GetTransform().Position(), body.Position()) << "the object is where the physics put its body";
        EXPECT_EQ(walker.GetTransform().Rotation(), body.Rotation());
    }
}

} // namespace
