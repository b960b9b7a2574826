/*
 * Checks what a hit and a death do to an enemy's body, tint, pose and existence. HitRig ties one
 * entity to one scene object, so a test writes a Damaged or Dead record, steps the rig by hand and
 * reads the outcome off the engine objects. PoseAt is first tested alone as a function of the
 * elapsed fraction, and its result then serves as the expected value for a crowd of models. A
 * scene object outlives its destruction request until the end of a frame, so tests that look for
 * its removal run one more Runtime.Frame.
 */
#include "engine/scene/Collider.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "support/EnemyRig.h"
#include "game/enemies/HitSystems.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace EnemyTests;

// A body with a collider and a model (root child with one renderer), bound to an entity as
// an enemy's providers bind it.
struct HitRig : EnemyRig {
    Engine::SceneObject* Object = nullptr;
    Engine::SceneObject* Root = nullptr;
    Engine::Rigidbody* Body = nullptr;
    Engine::Collider* Collider = nullptr;
    Engine::MeshRenderer* Renderer = nullptr;
    Entity Hurt = Engine::Ecs::NullEntity;

    // The entity's records hold handles and raw pointers into the tree built here. Body and
    // Renderer must therefore be the very components those records name, because the assertions
    // read the results back through the same pointers.
    HitRig()
    {
        Start<DamagedSystem, DeathSystem, DeathVisualSystem>();
        Engine::Scene& scene = Runtime.GetScene();
        Object = &scene.CreateObject("Enemy");
        Body = &Object->AddComponent<Engine::Rigidbody>();
        Collider = &Object->AddComponent<Engine::Collider>();
        Engine::SceneObject& model = scene.CreateObject("Model", Object);
        Root = &scene.CreateObject("Root", &model);
        Renderer = &Root->AddComponent<Engine::MeshRenderer>();
        scene.Birth(*Object);

        Hurt = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(Hurt, EcsTransform {});
        World().GetPool<SceneObjectRef>().Replace(Hurt, SceneObjectRef {Object->Handle()});
        World().GetPool<RigidbodyRef>().Replace(Hurt, RigidbodyRef {{Object->Handle(), Body}});
        Visual visual;
        visual.Root = Root->Handle();
        visual.Renderers.push_back({Root->Handle(), Renderer});
        World().GetPool<Visual>().Replace(Hurt, visual);
    }
    // Replace overwrites the whole record, so a repeated hit resets the flag to false and the time
    // to the full 0.3 s. A yaw of 90 degrees turns forward to +x, which is why the tests look at
    // the x velocity.
    void Hit(float impulse = 6.0f)
    {
        World().GetPool<Damaged>().Replace(Hurt, Damaged {false, 0.3f, 0.3f, Engine::Math::Yaw(90.0f), impulse});
    }
    glm::vec4 Tint() const
    {
        Engine::MaterialPropertyBlock block;
        Renderer->GetPropertyBlock(block);
        return block.Color;
    }
};

TEST(DamagedSystem, FlashFadesToWhiteAndPushesOncePerHit)
{
    HitRig rig;
    rig.Hit();
    rig.Step(0.01);
    // After 0.01 s, 0.29 s of the 0.3 s remain, so green is 1 - 0.8 x 0.967, about 0.227.
    EXPECT_NEAR(rig.Tint().g, 1.0f - 0.8f * (0.29f / 0.3f), 1e-4f) << "starts near (1, 0.2, 0.2)";
    EXPECT_FLOAT_EQ(rig.Tint().r, 1.0f);
    EXPECT_NEAR(rig.Body->Velocity().x, 6.0f, 1e-4f) << "pushed along the record's forward, mass 1";

    // Clearing the velocity makes a second push from the same record visible: x would be 6 again
    // instead of 0.
    rig.Body->SetVelocity(glm::vec3(0.0f));
    rig.Step(0.09);
    EXPECT_NEAR(rig.Body->Velocity().x, 0.0f, 1e-5f) << "one push per record";
    EXPECT_NEAR(rig.Tint().g, 1.0f - 0.8f * (0.2f / 0.3f), 1e-4f) << "fades linearly";

    rig.Hit(); // a second hit 0.1 s after the first
    rig.Step(0.01);
    EXPECT_NEAR(rig.Body->Velocity().x, 6.0f, 1e-4f) << "a new record pushes again";
    // A restarted flash gives about 0.227 here. Had the first one simply run on, 0.19 s would
    // remain and green would be about 0.493, so 0.25 separates the two.
    EXPECT_LT(rig.Tint().g, 0.25f) << "and restarts the flash";

    rig.Runtime.GetTime().SetTimeScale(0.0f);
    rig.StepFor(1.0);
    EXPECT_TRUE(rig.Has<Damaged>(rig.Hurt)) << "paused: the flash stands still";
    rig.Runtime.GetTime().SetTimeScale(1.0f);
    // The second hit has already used 0.01 s, so 0.29 s is left and the 0.3 s run passes the end
    // with one small step to spare.
    rig.StepFor(0.3, 0.01);
    EXPECT_FALSE(rig.Has<Damaged>(rig.Hurt)) << "gone after 0.3 s of scaled time";
    EXPECT_EQ(rig.Tint(), glm::vec4(1.0f)) << "ends untinted";
}

TEST(DeathVisualSystem, FallsThenSinks)
{
    struct Case {
        float Fraction;
        float Pitch;
        float Height;
    };
    // The fall takes the first eighth of the duration, the body rests until a quarter, then sinks
    // by 1 until a half, and the last pose holds beyond that. At 0.375 the sinking is half done:
    // 0.1 - 0.5 = -0.4. For a duration of 4 s these points lie at 0.5, 1 and 2 seconds.
    const Case cases[] = {{0.0f, 0.0f, 0.0f},     {0.0625f, -45.0f, 0.05f}, {0.125f, -90.0f, 0.1f},
                          {0.25f, -90.0f, 0.1f},  {0.375f, -90.0f, -0.4f},  {0.5f, -90.0f, -0.9f},
                          {1.0f, -90.0f, -0.9f},  {2.0f, -90.0f, -0.9f}};
    for (const Case& c : cases) {
        const DeathVisualSystem::Pose pose = DeathVisualSystem::PoseAt(c.Fraction);
        EXPECT_NEAR(pose.PitchDegrees, c.Pitch, 1e-4f) << "at " << c.Fraction;
        EXPECT_NEAR(pose.Height, c.Height, 1e-4f) << "at " << c.Fraction;
    }
}

// A horde dies by the hundred: every model, however many die together, takes the pose of its
// own entity's time, and a model whose root is gone is passed over.
TEST(DeathVisualSystem, LaysEveryDyingModelDownByItsOwnTime)
{
    EnemyRig rig;
    // DeathSystem is left out, so the records keep the times given below and both checks can
    // expect the same poses.
    rig.Start<DeathVisualSystem>();
    Engine::Scene& scene = rig.Runtime.GetScene();
    constexpr int Dying = 150;
    std::vector<Engine::SceneObject*> roots;
    std::vector<float> fractions;
    for (int i = 0; i < Dying; ++i) {
        Engine::SceneObject& root = scene.CreateObject("Root");
        scene.Birth(root);
        const Entity dying = rig.World().NewEntity();
        const float fraction = static_cast<float>(i) / Dying;
        rig.World().GetPool<EcsTransform>().Replace(dying, EcsTransform {});
        // Scaling by 4 is exact in float, so dividing the time by the duration gives back the same
        // fraction bit for bit. The exact comparisons in expectLaidDown depend on that.
        rig.World().GetPool<Dead>().Replace(dying, Dead {4.0f * fraction, 4.0f, true});
        Visual visual;
        visual.Root = root.Handle();
        rig.World().GetPool<Visual>().Replace(dying, visual);
        roots.push_back(&root);
        fractions.push_back(fraction);
    }
    const auto expectLaidDown = [&](const char* when) {
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (!roots[i])
                continue;
            const DeathVisualSystem::Pose pose = DeathVisualSystem::PoseAt(fractions[i]);
            const Engine::Transform& transform = roots[i]->GetTransform();
            EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.0f, pose.Height, 0.0f)) << when << ", model " << i;
            EXPECT_EQ(transform.LocalRotation(), glm::normalize(Engine::Math::Euler(pose.PitchDegrees, 0.0f, 0.0f)))
                << when << ", model " << i;
        }
    };
    rig.Step();
    expectLaidDown("all roots there");
    // Destroys models 1, 10, 19 and so on up to 145, leaving their entities with a Visual whose
    // root handle is dead. The gaps are spread through the crowd, so a skipped model that shifted
    // its neighbours' poses would show.
    for (std::size_t i = 1; i < roots.size(); i += 9) {
        scene.Destroy(*roots[i]);
        roots[i] = nullptr;
    }
    rig.Runtime.Frame(Frame); // the destructions are carried out at the end of a frame
    // Moving the survivors away proves that the next step writes their positions anew; otherwise
    // the poses left from the first check would pass.
    for (Engine::SceneObject* root : roots)
        if (root)
            root->GetTransform().SetLocalPosition(glm::vec3(5.0f));
    rig.Step();
    expectLaidDown("some roots gone");
}

TEST(DeathSystem, FreezesTheBodyAndRemovesTheEnemyAtFourSeconds)
{
    HitRig rig;
    // The hit and the death share the first step, so the impulse of 6 would show in the velocity
    // if the freeze did not stop it.
    rig.Hit();
    rig.World().GetPool<Dead>().Replace(rig.Hurt, Dead {0.0f, 4.0f, false});
    // The handle is taken now because the raw Object pointer can't be used once the object is
    // destroyed, while a handle can still be asked whether it is alive.
    const Engine::ObjectHandle object = rig.Object->Handle();
    rig.Step(0.1);
    EXPECT_TRUE(rig.Body->IsKinematic());
    EXPECT_FALSE(rig.Collider->IsColliderEnabled()) << "it no longer blocks anyone";
    EXPECT_EQ(rig.Body->Velocity(), glm::vec3(0.0f)) << "the killing push is stopped by the freeze";
    // 0.1 s of 4 s is a fraction of 0.025, one fifth of the fall that ends at 0.125, so the height
    // is one fifth of 0.1.
    EXPECT_NEAR(rig.Root->GetTransform().LocalPosition().y, 0.1f * 0.2f, 1e-5f);

    // This brings the time to 3.9 s, just short of the end, and the 0.25 s step below carries it
    // past 4.
    rig.StepFor(3.8, 0.1);
    EXPECT_TRUE(object.IsAlive());
    EXPECT_NEAR(rig.Get<Dead>(rig.Hurt).Time, 3.9f, 1e-3f);
    rig.Step(0.25);
    EXPECT_FALSE(rig.World().IsEntityAlive(rig.Hurt)) << "removed in the frame Time reaches 4";
    rig.Runtime.Frame(Frame);
    EXPECT_FALSE(object.IsAlive());
}

TEST(DeathSystem, ThePlayerIsHiddenNotDestroyed)
{
    HitRig rig;
    rig.World().GetPool<Player>().Replace(rig.Hurt, {});
    rig.World().GetPool<Dead>().Replace(rig.Hurt, Dead {3.9f, 4.0f, true});
    // 3.9 + 0.2 would be 4.1, so this step crosses the end and needs the clamp; the next one
    // checks that the hidden player stays as it is.
    rig.Step(0.2);
    rig.Step();
    EXPECT_TRUE(rig.World().IsEntityAlive(rig.Hurt));
    EXPECT_TRUE(rig.Object->Handle().IsAlive());
    EXPECT_FALSE(rig.Object->ActiveSelf());
    EXPECT_FLOAT_EQ(rig.Get<Dead>(rig.Hurt).Time, 4.0f) << "clamped to the duration";
}

} // namespace
