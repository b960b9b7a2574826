/*
 * Exercises the link between scene objects and the ECS world, in both directions. A test builds
 * objects in the runtime's scene; BirthPending or Birth makes their entities, and Frame then
 * starts the objects, which is when providers are told their entity. The later tests bind
 * transforms and bodies to entities with TransformEx and let the two sync systems copy poses out
 * of the scene and back. The world is reached through the static EcsWorlds, so state left by one
 * test would be visible to the next unless it is destroyed between them.
 */
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EntityProvider.h"
#include "foundation/Bridge/SyncSystems.h"
#include "foundation/Bridge/TransformEx.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zelvorin;
using Engine::Ecs::Entity;

// Owns a runtime for each test and clears the shared world on both sides of it. TearDown runs
// before the fixture's members are destroyed, so the world goes first and the scene in the runtime
// after it.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override { EcsWorlds::Destroy(); }
    void TearDown() override { EcsWorlds::Destroy(); }

    Engine::Ecs::World& World() { return EcsWorlds::Game(); }
    // Turns a packed handle into the live entity. A failed unpack is recorded with EXPECT, because
    // a fatal ASSERT cannot be used in a function that returns a value; the caller then carries on
    // with whatever Unpack left in the variable.
    Entity Unpacked(const Engine::Ecs::PackedEntity& packed)
    {
        Entity entity = Engine::Ecs::NullEntity;
        EXPECT_TRUE(World().Unpack(packed, entity));
        return entity;
    }

    Engine::Runtime runtime;
};

// Writes one entry to a shared log when it is told its entity, so the log shows both who was told
// and in which order. The log is borrowed by pointer and has to outlive any call to OnInjected.
class NamedProvider : public EntityProvider {
public:
    NamedProvider(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}

protected:
    void OnInjected(Engine::Ecs::Entity entity) override { _log->push_back(_name + ":" + std::to_string(entity)); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

TEST_F(BridgeTest, ProvidersReceiveTheEntityAtStartInSubscriptionOrder)
{
    std::vector<std::string> log;
    Engine::SceneObject& object = runtime.GetScene().CreateObject("thing");
    // Set before the creation step, so that the pose found in EcsTransform afterwards can be
    // checked against a value other than the default.
    object.GetTransform().SetPosition({1, 2, 3});
    object.AddComponent<InjectEntity>();
    auto& first = object.AddComponent<NamedProvider>("first", log);
    object.AddComponent<NamedProvider>("second", log);
    Authoring::SetUp(object);
    EXPECT_TRUE(first.Entity().IsNull()) << "no entity before the object's creation step";

    // The creation step makes the entity and its components, but the log must still be empty after
    // it. Telling the providers waits for the first frame.
    runtime.GetScene().BirthPending();
    const Entity entity = Unpacked(first.Entity());
    EXPECT_TRUE(World().GetPool<SceneObjectRef>().Has(entity));
    EXPECT_EQ(World().GetPool<EcsTransform>().Get(entity).Position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(log.empty()) << "providers fill the entity only when the object starts";

    runtime.Frame(VostremarTest::FrameSeconds);
    const std::string id = std::to_string(entity);
    EXPECT_EQ(log, (std::vector<std::string> {"first:" + id, "second:" + id}));
}

TEST_F(BridgeTest, ProviderDestroyedBeforeStartReceivesNothing)
{
    std::vector<std::string> log;
    Engine::Scene& scene = runtime.GetScene();
    Engine::SceneObject& object = scene.CreateObject("thing");
    object.AddComponent<InjectEntity>();
    Engine::SceneObject& other = scene.CreateObject("other");
    other.AddComponent<InjectEntity>();
    other.AddComponent<NamedProvider>("doomed", log);
    Authoring::SetUp(object);
    Authoring::SetUp(other);
    scene.BirthPending();
    scene.Destroy(other);
    // The object has already been through its creation step but not its start. Processing the
    // destruction here, before Frame, puts its end exactly between the two.
    scene.ProcessDestroys(0.0);
    // The object that was kept still starts in this frame, so injection does run; only the
    // destroyed one must stay silent.
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_TRUE(log.empty());
}

// Every provider subscribes the same function: a subscription is named by the function and its
// object together, so ending one leaves the others.
TEST_F(BridgeTest, EndingOneSubscriptionLeavesTheOthersOfTheSameFunction)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("thing");
    auto& inject = object.AddComponent<InjectEntity>();
    // Each context is where its listener marks that it was told.
    struct Told {
        bool Heard = false;
    };
    Told a, b, c;
    // The lambda captures nothing and is handed over three times, so the three subscriptions
    // differ in their context pointer alone.
    const auto record = [](void* context, Engine::Ecs::PackedEntity) { static_cast<Told*>(context)->Heard = true; };
    inject.Subscribe({record, &a});
    inject.Subscribe({record, &b});
    inject.Subscribe({record, &c});
    inject.Unsubscribe({record, &b});
    // Ending b a second time and ending a null function with a's context must both match nothing.
    // Of three subscriptions one is gone, which leaves 2.
    inject.Unsubscribe({record, &b});
    inject.Unsubscribe({nullptr, &a});
    EXPECT_EQ(inject.SubscriberCount(), 2u);
    runtime.GetScene().BirthPending();
    runtime.Frame(VostremarTest::FrameSeconds);
    EXPECT_TRUE(a.Heard);
    EXPECT_FALSE(b.Heard) << "its subscription was ended";
    EXPECT_TRUE(c.Heard);
}

TEST_F(BridgeTest, SyncMirrorsThroughTransformOrBodyButNeverBoth)
{
    Engine::Scene& scene = runtime.GetScene();
    Engine::SceneObject& bodyObject = scene.CreateObject("body");
    auto& body = bodyObject.AddComponent<Engine::Rigidbody>();
    Engine::SceneObject& plainObject = scene.CreateObject("plain");
    auto& plainBody = plainObject.AddComponent<Engine::Rigidbody>();
    scene.BirthPending();

    auto& world = World();
    const Entity viaBody = world.NewEntity();
    TransformEx::AddTransform(viaBody, bodyObject.GetTransform());
    TransformEx::AddRigidbody(viaBody, body);
    const Entity viaTransform = world.NewEntity();
    TransformEx::AddTransform(viaTransform, plainObject.GetTransform());
    // Writes the body reference straight into the pool instead of calling AddRigidbody, so this
    // entity has a body reference but lacks the IgnoreTransformSync mark that would make the body
    // its source.
    world.GetPool<RigidbodyRef>().Replace(viaTransform, {{plainObject.Handle(), &plainBody}});

    // Body and transform get different places on purpose. Whichever position turns up in the
    // mirror, (5, 0, 5) or (-1, 0, -1), tells which of the two was read.
    body.Place({5, 0, 5}, glm::quat(1, 0, 0, 0));
    bodyObject.GetTransform().SetPosition({-1, 0, -1});
    bodyObject.GetTransform().SetLocalScale({3, 3, 3});
    plainBody.Place({9, 0, 9}, glm::quat(1, 0, 0, 0));
    plainObject.GetTransform().SetPosition({2, 0, 2});

    Engine::Ecs::Systems systems(world);
    systems.Add<SyncFromSceneTransformSystem>();
    // The results are checked right after Init with no Run, so these sync systems have to copy
    // during Init already.
    systems.Init();
    const EcsTransform& bodyPose = world.GetPool<EcsTransform>().Get(viaBody);
    EXPECT_EQ(bodyPose.Position, glm::vec3(5, 0, 5));
    EXPECT_EQ(bodyPose.Scale, glm::vec3(1, 1, 1)) << "scale is never refreshed through a body";
    EXPECT_EQ(world.GetPool<EcsTransform>().Get(viaTransform).Position, glm::vec3(2, 0, 2))
        << "a body without IgnoreTransformSync is not mirrored";

    world.GetPool<EcsTransform>().Get(viaBody).Position = {7, 0, 7};
    Engine::Ecs::Systems push(world);
    push.Add<SyncToSceneTransformSystem>();
    push.Init();
    // The push writes to the body alone. The transform keeps the (-1, 0, -1) set above, which
    // would have changed had both been written.
    EXPECT_EQ(body.Position(), glm::vec3(7, 0, 7));
    EXPECT_EQ(bodyObject.GetTransform().Position(), glm::vec3(-1, 0, -1));
}

// The copies reach a bound body through the physics world by the id it had when it was bound;
// a body bound before it had one (its object was inactive), or a reference made by hand, goes
// through the component, and both read and place alike. A body whose object is gone is skipped
// and the rest are still mirrored.
TEST_F(BridgeTest, BodiesAreMirroredAlikeHoweverTheyWereBoundAndAGoneOneIsSkipped)
{
    Engine::Scene& scene = runtime.GetScene();
    // One way of binding a body, with the object, the body and the entity that mirrors it.
    struct Bound {
        const char* Name;
        Engine::SceneObject* Object = nullptr;
        Engine::Rigidbody* Body = nullptr;
        Entity Mirror = Engine::Ecs::NullEntity;
    };
    // The order matters: the code below picks out the hand-made reference, the inactive object and
    // the destroyed one by the indices 1, 2 and 3.
    Bound bound[] = {{"bound with its id"}, {"bound by hand"}, {"bound while inactive"}, {"destroyed"}};
    for (Bound& b : bound) {
        b.Object = &scene.CreateObject(b.Name);
        b.Body = &b.Object->AddComponent<Engine::Rigidbody>();
        b.Body->Kind = Engine::BodyType::Kinematic; // moves at once when placed
    }
    // Has to come before BirthPending, or the body would be made there and already have an id when
    // it is bound.
    bound[2].Object->SetActive(false);
    scene.BirthPending();
    ASSERT_TRUE(bound[2].Body->Id().IsNull()) << "an inactive object's body is made when it wakes";

    auto& world = World();
    for (Bound& b : bound) {
        b.Mirror = world.NewEntity();
        TransformEx::AddTransform(b.Mirror, b.Object->GetTransform());
        TransformEx::AddRigidbody(b.Mirror, *b.Body);
    }
    // Replaces only the reference that AddRigidbody stored; whatever else that call put on the
    // entity stays.
    world.GetPool<RigidbodyRef>().Replace(bound[1].Mirror, {{bound[1].Object->Handle(), bound[1].Body}});
    // Waking the object after the binding gives the body an id that was still null when
    // AddRigidbody saw it.
    bound[2].Object->SetActive(true);
    ASSERT_FALSE(bound[2].Body->Id().IsNull());
    // From the next frame on this object and its body are gone, so bound[3] holds dangling
    // pointers and the loops below stop at 3. Its entity stays in the world, so both systems still
    // meet it.
    scene.Destroy(*bound[3].Object);
    runtime.Frame(VostremarTest::FrameSeconds);

    const glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
    // Gives each body its own x, namely 1, 2 and 3, so a pose copied to the wrong entity shows up.
    for (std::size_t i = 0; i < 3; ++i)
        bound[i].Body->Place({1.0f + static_cast<float>(i), 0, 2}, turned);
    Engine::Ecs::Systems pull(world);
    pull.Add<SyncFromSceneTransformSystem>();
    pull.Init();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(bound[i].Name);
        const EcsTransform& pose = world.GetPool<EcsTransform>().Get(bound[i].Mirror);
        EXPECT_EQ(pose.Position, bound[i].Body->Position());
        EXPECT_EQ(pose.Rotation, bound[i].Body->Rotation());
        // Compares with the number that was asked for as well. Mirror and body could agree with
        // each other and both be wrong if Place had done nothing.
        EXPECT_NEAR(pose.Position.x, 1.0f + static_cast<float>(i), 1e-6f);
    }

    for (std::size_t i = 0; i < 3; ++i)
        world.GetPool<EcsTransform>().Get(bound[i].Mirror).Position = {-3.0f, 0, static_cast<float>(i)};
    Engine::Ecs::Systems push(world);
    push.Add<SyncToSceneTransformSystem>();
    push.Init();
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(bound[i].Name);
        EXPECT_EQ(bound[i].Body->Position(), glm::vec3(-3.0f, 0, static_cast<float>(i)));
    }
}

// A system in the middle of a list that places a new scene object and moves it afterwards.
class SpawnSystem : public Engine::Ecs::ISystem {
public:
    // Borrows the scene, which must outlive the system.
    explicit SpawnSystem(Engine::Scene& scene) : _scene(&scene) {}
    void Run(Engine::Ecs::Systems&) override
    {
        Engine::SceneObject& object = _scene->CreateObject("spawned");
        object.GetTransform().SetPosition({4, 0, 4});
        object.GetTransform().SetLocalScale({2, 2, 2});
        object.AddComponent<InjectEntity>();
        // Makes the entity at once, in the middle of the list, so its mirror takes the pose (4, 0,
        // 4) and the scale 2 set above.
        _scene->Birth(object);
        Spawned = &object;
        // Moves only the transform, after the pull system has had its turn. The mirror still says
        // (4, 0, 4), and the push at the end of the list overwrites the 8 with it.
        object.GetTransform().SetPosition({8, 0, 8});
    }
    Engine::SceneObject* Spawned = nullptr;

private:
    Engine::Scene* _scene;
};

TEST_F(BridgeTest, ObjectCreatedMidListIsPushedWithItsCreationPose)
{
    auto& world = World();
    Engine::Ecs::Systems systems(world);
    auto spawner = std::make_unique<SpawnSystem>(runtime.GetScene());
    // The raw pointer is taken before ownership moves into the list. It stays valid while systems
    // lives.
    SpawnSystem* spawn = spawner.get();
    systems.Add<SyncFromSceneTransformSystem>().Add(std::move(spawner)).Add<SyncToSceneTransformSystem>();
    systems.Init();
    systems.Run();
    ASSERT_NE(spawn->Spawned, nullptr);
    EXPECT_EQ(spawn->Spawned->GetTransform().Position(), glm::vec3(4, 0, 4));
    EXPECT_EQ(spawn->Spawned->GetTransform().LocalScale(), glm::vec3(2, 2, 2));
}

TEST_F(BridgeTest, DestroyGivesAFreshEmptyWorldAndInjectionIsByType)
{
    auto& old = World();
    (void)old.NewEntity();
    // Leaves the reference old dangling. The second call finds no world and must do nothing, and
    // the next World() makes a new one.
    EcsWorlds::Destroy();
    EcsWorlds::Destroy();
    EXPECT_FALSE(EcsWorlds::Exists());
    EXPECT_EQ(World().EntityCount(), 0u);

    struct Manager : Engine::Component {};
    Engine::SceneObject& object = runtime.GetScene().CreateObject("manager");
    auto& manager = object.AddComponent<Manager>();
    EcsInjector::AddInjection(&manager);
    // Added twice and then removed once below, the object must be gone from the list. Null is
    // accepted by both calls and leaves no entry.
    EcsInjector::AddInjection(&manager);
    EcsInjector::AddInjection(nullptr);
    Engine::Ecs::Systems systems(World());
    EcsInjector::InjectData(systems);
    EXPECT_EQ(Engine::Ecs::Injector(systems).Get<Manager>(), &manager);
    EcsInjector::RemoveInjection(&manager);
    EcsInjector::RemoveInjection(nullptr);
    EXPECT_TRUE(EcsInjector::InjectedObjects().empty());
}

} // namespace
