#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTestBodies.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Engine::BodyId;
using Engine::BodyType;
using Engine::PhysicsWorld;
using PhysicsTest::AddCharacter;
using PhysicsTest::AddCircle;

constexpr float Frame = VostremarTest::FrameSecondsFloat;
constexpr float Radius = 0.4f;

glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

// The game's way to walk a body: read the pose, step it towards a point, write it back.
void WalkTowards(PhysicsWorld& world, BodyId body, glm::vec3 target, float speed)
{
    const glm::vec3 position = world.GetPosition(body);
    const glm::vec3 way{target.x - position.x, 0.0f, target.z - position.z};
    const float distance = glm::length(way);
    if (distance < 1e-4f)
        return;
    const float step = std::min(speed * Frame, distance);
    world.SetPose(body, position + way * (step / distance), world.GetRotation(body));
}

// A horde on a ring around a player of the other kind of body (a Box2D body, as the game's).
struct Horde {
    PhysicsWorld World;
    BodyId Player;
    std::vector<BodyId> Members;

    explicit Horde(int count, float playerMass = 1.0f)
    {
        Engine::BodyDef def;
        def.Mass = playerMass;
        def.LinearDamping = 4.0f;
        Player = World.CreateBody(def);
        Engine::ColliderDef circle;
        circle.Radius = Radius;
        (void)World.CreateCollider(Player, circle);
        for (int i = 0; i < count; ++i) {
            const float angle = 2.3999632f * static_cast<float>(i); // the golden angle spreads them
            const float distance = 3.0f + 0.35f * std::sqrt(static_cast<float>(i)) * 3.0f;
            Members.push_back(AddCharacter(World, {std::sin(angle) * distance, 0.0f, std::cos(angle) * distance}, true));
        }
    }

    void Frame(int frames, float speed = 2.0f)
    {
        for (int f = 0; f < frames; ++f) {
            const glm::vec3 target = World.GetPosition(Player);
            for (const BodyId member : Members)
                WalkTowards(World, member, target, speed);
            World.Advance(::Frame);
        }
    }

    // The deepest overlap of any two members, and of any member with the player.
    [[nodiscard]] float DeepestOverlap(bool withPlayer) const
    {
        float deepest = 0.0f;
        const glm::vec2 player = Ground(World.GetPosition(Player));
        for (std::size_t i = 0; i < Members.size(); ++i) {
            const glm::vec2 a = Ground(World.GetPosition(Members[i]));
            if (withPlayer)
                deepest = std::max(deepest, 2.0f * Radius - glm::length(a - player));
            else
                for (std::size_t j = i + 1; j < Members.size(); ++j)
                    deepest = std::max(deepest, 2.0f * Radius - glm::length(a - Ground(World.GetPosition(Members[j]))));
        }
        return deepest;
    }
};

TEST(CrowdSolver, AJamPacksAroundThePlayerWithoutDeepOverlaps)
{
    Horde horde(300, 50.0f);
    horde.Frame(360);
    // Box2D lets its bodies overlap by a centimetre or so in a jam; the crowd's passes do about
    // as well, and no member is ever inside another or inside the player.
    EXPECT_LT(horde.DeepestOverlap(false), 0.25f * Radius);
    EXPECT_LT(horde.DeepestOverlap(true), 0.25f * Radius);
    // Packed: 300 circles of radius 0.4 fill a disc of radius about 7.3 around the player.
    int near = 0;
    for (const BodyId member : horde.Members)
        near += glm::length(Ground(horde.World.GetPosition(member))) < 9.0f ? 1 : 0;
    EXPECT_GE(near, 290) << "the crowd closed in";
    // Nobody flung away: velocities stay what the contacts and damping leave, near walking speed.
    for (const BodyId member : horde.Members)
        EXPECT_LT(glm::length(horde.World.GetLinearVelocity(member)), 3.0f);
}

TEST(CrowdSolver, PushesThePlayerAndIsHeldByWalls)
{
    struct Case {
        const char* Name;
        BodyType Kind;
        float PlayerMass;
        float MinimumShift; // how far the player must have been pushed along +X
        float MaximumShift;
    };
    // One member walks at 2 units per second for a second into a player standing 0.2 from it.
    const Case cases[] = {
        {"equal masses share the push", BodyType::Dynamic, 1.0f, 0.5f, 1.1f},
        {"a heavy player barely moves", BodyType::Dynamic, 100.0f, 0.0f, 0.05f},
        {"a kinematic member pushes fully", BodyType::Kinematic, 1.0f, 1.75f, 1.81f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PhysicsWorld world;
        Engine::BodyDef def;
        def.Mass = c.PlayerMass;
        def.LinearDamping = 8.0f;
        def.Position = {1.0f, 0.0f, 0.0f};
        const BodyId player = world.CreateBody(def);
        Engine::ColliderDef circle;
        circle.Radius = Radius;
        (void)world.CreateCollider(player, circle);
        const BodyId member = AddCircle(world, {0.0f, 0.0f, 0.0f}, 0, c.Kind, false, 0, Radius, true);
        for (int i = 0; i < 60; ++i) {
            world.SetPose(member, world.GetPosition(member) + glm::vec3(2.0f * Frame, 0.0f, 0.0f), PhysicsTest::Yaw(0.0f));
            world.Advance(Frame);
        }
        const float shift = world.GetPosition(player).x - 1.0f;
        EXPECT_GE(shift, c.MinimumShift);
        EXPECT_LE(shift, c.MaximumShift);
        EXPECT_GE(glm::length(Ground(world.GetPosition(player) - world.GetPosition(member))), 2.0f * Radius - 0.05f);
    }

    // A wall holds a member even with fifty more pressing behind it.
    PhysicsWorld world;
    (void)PhysicsTest::AddWall(world, {0.0f, 0.0f, 5.0f}, {10.0f, 0.2f});
    std::vector<BodyId> members;
    for (int i = 0; i < 50; ++i)
        members.push_back(AddCharacter(world, {0.9f * static_cast<float>(i % 10) - 4.0f, 0.0f, -0.9f * static_cast<float>(i / 10)}, true));
    for (int f = 0; f < 300; ++f) {
        for (const BodyId body : members)
            world.SetPose(body, world.GetPosition(body) + glm::vec3(0.0f, 0.0f, 2.0f * Frame), PhysicsTest::Yaw(0.0f));
        world.Advance(Frame);
    }
    float furthest = -100.0f;
    for (const BodyId body : members)
        furthest = std::max(furthest, world.GetPosition(body).z);
    EXPECT_LT(furthest, 4.8f - Radius + 0.1f) << "the wall's face is at 4.8";
    EXPECT_GT(furthest, 4.8f - Radius - 0.1f) << "and they reached it";
}

TEST(CrowdSolver, TheSameHordeGivesTheSameRunBitForBit)
{
    const auto run = [] {
        Horde horde(200);
        horde.Frame(60);
        // Deaths and spawns in the middle of the run, as the game's waves make them.
        for (std::size_t i = 0; i < horde.Members.size(); i += 7)
            horde.World.DestroyBody(horde.Members[i]);
        std::erase_if(horde.Members, [&](BodyId body) { return !horde.World.IsAlive(body); });
        for (int i = 0; i < 20; ++i)
            horde.Members.push_back(AddCharacter(horde.World, {20.0f, 0.0f, static_cast<float>(i)}, true));
        horde.World.AddImpulse(horde.Members[3], {5.0f, 0.0f, 0.0f});
        horde.Frame(60);
        std::vector<glm::vec3> poses;
        for (const BodyId member : horde.Members)
            poses.push_back(horde.World.GetPosition(member));
        poses.push_back(horde.World.GetPosition(horde.Player));
        return poses;
    };
    const std::vector<glm::vec3> first = run();
    const std::vector<glm::vec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "body " << i;
}

TEST(CrowdSolver, QueriesSeeSpawnsMovesAndDeathsAtOnce)
{
    Horde horde(200);
    horde.Frame(120);
    PhysicsWorld& world = horde.World;
    const auto found = [&](glm::vec3 at) {
        const auto hit = world.OverlapSphere(at, 0.05f, Engine::AllLayers);
        return hit ? hit->Body : BodyId{};
    };

    // A member spawned after the step is there for the next query.
    const BodyId spawned = AddCircle(world, {40.0f, 0.0f, 0.0f}, 0, BodyType::Dynamic, false, 77, Radius, true);
    EXPECT_EQ(found({40.0f, 0.0f, 0.0f}), spawned);
    // A member moved directly (made kinematic, placed) is found where it went, not where it was.
    const BodyId moved = horde.Members[10];
    const glm::vec3 before = world.GetPosition(moved);
    world.SetBodyType(moved, BodyType::Kinematic);
    world.SetPose(moved, {-40.0f, 0.0f, 0.0f}, PhysicsTest::Yaw(0.0f));
    EXPECT_EQ(found({-40.0f, 0.0f, 0.0f}), moved);
    EXPECT_NE(found(before), moved);
    // A destroyed member is gone for queries at once.
    const BodyId killed = horde.Members[20];
    const glm::vec3 grave = world.GetPosition(killed);
    world.DestroyBody(killed);
    EXPECT_NE(found(grave), killed);

    // A long ray from far outside through the packed crowd meets the first member on its way.
    const glm::vec3 origin{-60.0f, 1.0f, 0.3f};
    const auto hit = world.RayCast(origin, {1.0f, 0.0f, 0.0f}, 200.0f, Engine::AllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Body, moved) << "the member placed at x = -40 is first";
    EXPECT_NEAR(hit->Point.x, -40.0f - std::sqrt(Radius * Radius - 0.09f), 1e-3f);
    world.DestroyBody(moved);
    const auto next = world.RayCast(origin, {1.0f, 0.0f, 0.0f}, 200.0f, Engine::AllLayers);
    ASSERT_TRUE(next.has_value());
    float nearest = 1e9f;
    for (const BodyId member : horde.Members) {
        if (!world.IsAlive(member))
            continue;
        const glm::vec3 p = world.GetPosition(member);
        const float dz = p.z - origin.z;
        if (std::abs(dz) < Radius)
            nearest = std::min(nearest, p.x - std::sqrt(Radius * Radius - dz * dz));
    }
    const glm::vec3 player = world.GetPosition(horde.Player);
    if (std::abs(player.z - origin.z) < Radius)
        nearest = std::min(nearest, player.x - std::sqrt(Radius * Radius - (player.z - origin.z) * (player.z - origin.z)));
    EXPECT_NEAR(next->Point.x, nearest, 1e-3f) << "the nearest of every body the line crosses";
    // A projectile's short step that ends inside the first member meets it; one that stops
    // short of it does not.
    const float face = next->Point.x;
    const auto step = world.RayCast({face - 0.3f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.0f}, 0.5f, Engine::AllLayers);
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Body, next->Body);
    EXPECT_NEAR(step->Distance, 0.3f, 1e-3f);
    EXPECT_FALSE(world.RayCast({face - 0.6f, 1.0f, 0.3f}, {1.0f, 0.0f, 0.0f}, 0.5f, Engine::AllLayers).has_value());
    // From very far off, and with a layer mask that only a relayered member answers.
    const glm::vec3 farOff{-5000.0f, 1.0f, 0.3f};
    const auto fromFar = world.RayCast(farOff, {1.0f, 0.0f, 0.0f}, 10000.0f, Engine::AllLayers);
    ASSERT_TRUE(fromFar.has_value());
    EXPECT_EQ(fromFar->Body, next->Body);
    EXPECT_FALSE(world.RayCast(farOff, {1.0f, 0.0f, 0.0f}, 10000.0f, Engine::LayerBit(5)).has_value());
    world.SetLayer(world.GetColliders(next->Body).front(), 5);
    const auto relayered = world.RayCast(farOff, {1.0f, 0.0f, 0.0f}, 10000.0f, Engine::LayerBit(5));
    ASSERT_TRUE(relayered.has_value());
    EXPECT_EQ(relayered->Body, next->Body);
    EXPECT_EQ(world.GetUserData(spawned), 77u);
}

TEST(CrowdSolver, RaysMeetTheNearestMemberOnTheirWay)
{
    // A packed crowd of mixed sizes, and rays of every length and heading through it, from
    // inside, from its edge and from far off: each meets what a test of every member would.
    PhysicsWorld world;
    std::vector<BodyId> members;
    std::vector<float> radii;
    for (int i = 0; i < 900; ++i) {
        const float jitter = 0.13f * static_cast<float>((i * 7) % 5) - 0.26f;
        const glm::vec3 at{0.95f * static_cast<float>(i % 30) - 14.0f + jitter, 0.0f, 0.95f * static_cast<float>(i / 30) - 14.0f - jitter};
        radii.push_back(i % 10 == 3 ? 0.6f : Radius);
        members.push_back(AddCharacter(world, at, true, radii.back()));
    }
    for (int f = 0; f < 10; ++f)
        world.Advance(Frame);
    const auto nearest = [&](glm::vec3 origin, glm::vec3 direction, float length) {
        const glm::vec2 start = Ground(origin);
        const glm::vec2 way = glm::normalize(Ground(direction));
        float best = INFINITY;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const glm::vec2 centre = Ground(world.GetPosition(members[i]));
            const float r = radii[i];
            const glm::vec2 offset = start - centre;
            const float along = glm::dot(offset, way);
            const float outside = glm::dot(offset, offset) - r * r;
            const float discriminant = along * along - outside;
            if (outside < 0.0f || discriminant < 0.0f)
                continue;
            const float distance = -along - std::sqrt(discriminant);
            if (distance >= 0.0f && distance <= length)
                best = std::min(best, distance);
        }
        return best;
    };
    int hits = 0;
    for (int heading = 0; heading < 360; heading += 7) {
        const float angle = glm::radians(static_cast<float>(heading));
        const glm::vec3 direction{std::sin(angle), 0.0f, std::cos(angle)};
        for (const glm::vec3 origin : {glm::vec3(0.2f, 1.0f, 0.1f), glm::vec3(-14.5f, 1.0f, 3.0f), glm::vec3(-300.0f, 1.0f, 40.0f)}) {
            for (const float length : {0.3f, 2.5f, 40.0f, 1000.0f}) {
                SCOPED_TRACE(testing::Message() << "heading " << heading << " from " << origin.x << " length " << length);
                const float expected = nearest(origin, direction, length);
                const auto hit = world.RayCast(origin, direction, length, Engine::AllLayers);
                ASSERT_EQ(hit.has_value(), std::isfinite(expected));
                if (hit) {
                    // A grazing ray from far off loses digits to cancellation, in both answers.
                    EXPECT_NEAR(hit->Distance, expected, 1e-4f + 2e-4f * expected);
                    ++hits;
                }
            }
        }
    }
    EXPECT_GT(hits, 200) << "most rays met the crowd";
}

TEST(CrowdSolver, TakesOneCentredCircleAndRefusesOtherColliders)
{
    PhysicsWorld world;
    Engine::BodyDef def;
    def.Crowd = true;
    const BodyId body = world.CreateBody(def);
    Engine::ColliderDef box;
    box.Shape = Engine::ColliderShape::Box;
    EXPECT_TRUE(world.CreateCollider(body, box).IsNull());
    Engine::ColliderDef offCentre;
    offCentre.Offset = {0.3f, 0.0f, 0.0f};
    EXPECT_TRUE(world.CreateCollider(body, offCentre).IsNull());
    const Engine::ColliderId circle = world.CreateCollider(body, Engine::ColliderDef{});
    EXPECT_FALSE(circle.IsNull());
    EXPECT_TRUE(world.CreateCollider(body, Engine::ColliderDef{}).IsNull()) << "a second circle";
    EXPECT_EQ(world.GetColliders(body).size(), 1u);
    // Its circle gone, the body takes a new one.
    world.DestroyCollider(circle);
    EXPECT_FALSE(world.OverlapSphere(glm::vec3(0.0f), 0.1f, Engine::AllLayers).has_value());
    EXPECT_FALSE(world.CreateCollider(body, Engine::ColliderDef{}).IsNull());
    EXPECT_TRUE(world.OverlapSphere(glm::vec3(0.0f), 0.1f, Engine::AllLayers).has_value());
}

TEST(CrowdSolver, SeparatesFarFromTheOthersAndAtTheSamePoint)
{
    // A grid of hashed cells: a pair far out still meets, two members on one point part, and
    // members of very different sizes (the grid's cell follows the largest) keep apart.
    PhysicsWorld world;
    const BodyId farA = AddCharacter(world, {100000.0f, 0.0f, -50000.0f}, true);
    const BodyId farB = AddCharacter(world, {100000.3f, 0.0f, -50000.0f}, true);
    const BodyId sameA = AddCharacter(world, {1.0f, 0.0f, 1.0f}, true);
    const BodyId sameB = AddCharacter(world, {1.0f, 0.0f, 1.0f}, true);
    const BodyId large = AddCharacter(world, {10.0f, 0.0f, 0.0f}, true, 3.0f);
    const BodyId small = AddCharacter(world, {12.0f, 0.0f, 0.0f}, true, 0.2f);
    for (int i = 0; i < 30; ++i)
        world.Advance(Frame);
    const auto apart = [&](BodyId a, BodyId b) { return glm::length(Ground(world.GetPosition(a) - world.GetPosition(b))); };
    EXPECT_GT(apart(farA, farB), 2.0f * Radius - 0.05f);
    EXPECT_GT(apart(sameA, sameB), 2.0f * Radius - 0.05f);
    EXPECT_GT(apart(large, small), 3.2f - 0.05f);
}

} // namespace
