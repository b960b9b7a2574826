/*
 * Puts entities into a small drawing scene, runs a frame and checks what came out, either through
 * the headless renderer's frame statistics or through the particle batch that a drawing system
 * filled. The statistics cover all kinds together, while a batch shows one kind's positions,
 * sizes, colours and turns. The entity world is reached through static functions, so the tests
 * rely on one scene being alive at a time and ended before the next is built. Entities made by a
 * test are first drawn by the frame the test runs itself, because building the scene has already
 * used one.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/CombatComponents.h"
#include "game/assembly/EcsStartup.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/ItemComponents.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/PlayerComponents.h"
#include "game/assembly/SceneParts.h"
#include "game/core/WeaponComponents.h"
#include "game/drawing/DrawFormulas.h"
#include "game/drawing/DrawItemSystems.h"
#include "game/drawing/DrawProjectilesSystem.h"
#include "game/drawing/DrawShadowsSystem.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;
using Engine::Ecs::Entity;

// The clock moves by exactly this much per frame, which the crate test uses to work out the time
// of the frame to come.
constexpr double Step = VostremarTest::FrameSeconds;

// A game scene with only the drawing part (and, optionally, a profile), a headless renderer
// counting draw calls, and the entity world of the run.
struct DrawingScene {
    // Without a profile no GameData exists in the scene, and shadows are still drawn; a test that
    // needs the switch passes true.
    explicit DrawingScene(bool withProfile = false)
    {
        runtime.SetService(&graphics);
        // The lambda keeps this, so a scene must stay where it was built: copying or moving it
        // would leave the callback drawing the old object.
        runtime.Draw = [this] { graphics.Draw(VostremarTest::FrameSecondsFloat); };
        runtime.RegisterScene(1, [withProfile](Engine::Runtime& r) {
            SceneBuild build {r, r.GetScene()};
            build.Scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
            if (withProfile)
                build.Scene.CreateObject("GameData").AddComponent<GameData>();
            AddDrawingObjects(build);
        });
        EXPECT_TRUE(runtime.LoadSceneNow(1));
        // This frame runs before a test adds its entities, so the clock is already past zero when
        // the test body starts.
        runtime.Frame(Step);
        particles = runtime.GetScene().FindFirst<ParticlesSystems>();
    }
    // The world is not a member, so its end has to be asked for. This body runs while the runtime,
    // graphics and renderer still exist, because members are destroyed after it.
    ~DrawingScene() { EcsWorlds::Destroy(); }

    Engine::Ecs::World& World() { return EcsWorlds::Game(); }

    Entity Make(glm::vec3 position)
    {
        const Entity e = World().NewEntity();
        World().GetPool<EcsTransform>().Replace(e, EcsTransform {position});
        return e;
    }
    // Builds on the plain overload, so the entity has its transform before the component is set.
    // Further components are put on the returned entity through its pool, as the tests with Dead
    // do.
    template <class T>
    Entity Make(glm::vec3 position, T component)
    {
        const Entity e = Make(position);
        World().GetPool<T>().Replace(e, component);
        return e;
    }
    Entity Caster(glm::vec3 position) { return Make(position, Shadow {1.2f}); }

    // The order of these three matters: graphics is built from renderer, so renderer comes first,
    // and the reverse order of destruction ends the runtime before the graphics its Draw callback
    // uses.
    Engine::HeadlessRenderer renderer;
    Engine::Graphics graphics {renderer};
    Engine::Runtime runtime;
    ParticlesSystems* particles = nullptr;
};

// Runs one frame; the particles the renderer was handed in it, all kinds together.
std::uint32_t FrameParticles(DrawingScene& scene)
{
    scene.runtime.Frame(Step);
    return scene.renderer.LastFrame().Particles;
}

// Tries a dynamic_cast on the late systems in turn and returns the first that fits. The callers
// use the result without a null check, so TSystem has to be one of the late systems. The pointer
// is borrowed from the startup's list, which keeps ownership.
template <class TSystem>
TSystem* FindSystem(DrawingScene& scene)
{
    EcsStartup* startup = scene.runtime.GetScene().FindFirst<EcsStartup>();
    for (const auto& system : startup->LateSystems()->All())
        if (auto* found = dynamic_cast<TSystem*>(system.get()))
            return found;
    return nullptr;
}

TEST(DrawSystems, EveryRendererSlotIsFilledAndBuffersMatchTheirRenderers)
{
    DrawingScene scene;
    ASSERT_NE(scene.particles, nullptr);
    for (Engine::ParticleRenderer* renderer : scene.particles->All())
        EXPECT_NE(renderer, nullptr);
    // The two sizes are compared with each other and not with a number, so both may change as long
    // as they change together.
    EXPECT_EQ(FindSystem<DrawMoneySystem>(scene)->Batch().Capacity(), scene.particles->MoneyItems->MaxParticles());
    EXPECT_EQ(FindSystem<DrawShadowsSystem>(scene)->Batch().Capacity(), scene.particles->Shadows->MaxParticles());
    EXPECT_EQ(FindSystem<DrawExperienceItemsSystem>(scene)->Batch().Capacity(), scene.particles->ExperienceItems->MaxParticles());
}

TEST(DrawSystems, MoreEntitiesThanABufferHoldsDrawTheFirstOnesOnly)
{
    DrawingScene scene;
    const std::size_t capacity = scene.particles->MedKits->MaxParticles();
    for (std::size_t i = 0; i < capacity + 25; ++i)
        scene.Make({static_cast<float>(i), 0.0f, 0.0f}, MedKit {});
    // A second kind overflows in the same frame, twice as many as its buffer takes, to show that
    // one full buffer does not disturb another.
    for (std::size_t i = 0; i < scene.particles->Magnets->MaxParticles() * 2; ++i)
        scene.Make({0.0f, 0.0f, static_cast<float>(i)}, MagnetItem {});
    // The sum is exact: 25 kits and a whole buffer of magnets must be missing from it. With no
    // player and no casters there is no silhouette or shadow to count.
    EXPECT_EQ(FrameParticles(scene), capacity + scene.particles->Magnets->MaxParticles());
    const ParticleBatch& kits = FindSystem<DrawMedKitsSystem>(scene)->Batch();
    EXPECT_EQ(kits.Count(), capacity);
    EXPECT_EQ(kits.Capacity(), capacity) << "the buffer never grows";
    EXPECT_EQ(kits.Filled().front().Position, glm::vec3(0.0f, 1.0f, 0.0f)) << "the first in filter order, one unit up";
}

TEST(DrawSystems, ItemsAreDrawnOneUnitAboveWithTheirSizesAndColours)
{
    DrawingScene scene;
    scene.Make({1, 0, 2}, MoneyItem {10, 0.0f});
    scene.Make({3, 0, 4}, Aura {{1.0f, 0.5f, 0.0f, 0.5f}, 2.5f});
    scene.Make({5, 0, 6}, ExperienceItem {10, 0.0f});
    scene.runtime.Frame(Step);
    const Engine::Particle& coin = FindSystem<DrawMoneySystem>(scene)->Batch().Filled()[0];
    EXPECT_EQ(coin.Position, glm::vec3(1, 1, 2));
    EXPECT_EQ(coin.Size, glm::vec3(0.25f));
    EXPECT_EQ(coin.Color, glm::u8vec4(255));
    const Engine::Particle& aura = FindSystem<DrawAuraSystem>(scene)->Batch().Filled()[0];
    EXPECT_EQ(aura.Position, glm::vec3(3, 1, 4));
    // Half of 255 is 127.5, so the expected 128 shows that channels are rounded; cutting off the
    // fraction would give 127.
    EXPECT_EQ(aura.Color, glm::u8vec4(255, 128, 0, 128));
    EXPECT_EQ(aura.Size, glm::vec3(2.5f));
    EXPECT_EQ(aura.RotationDegrees, glm::vec3(0.0f)) << "auras are not turned";
    EXPECT_EQ(FindSystem<DrawExperienceItemsSystem>(scene)->Batch().Filled()[0].Size, glm::vec3(0.4f));
}

TEST(DrawSystems, WeaponCrateIsABoxOnTheGroundWithItsWeaponHoveringAtOneAndAHalfScale)
{
    DrawingScene scene;
    Engine::SceneObject& model = scene.runtime.GetScene().CreateObject("Crate");
    // An object created after the scene was loaded is handed to Birth here, unlike those created
    // inside the registered scene function.
    scene.runtime.GetScene().Birth(model);
    WeaponItem crate;
    // The coming frame's clock will read TimeSinceStart plus Step, so clock and InitialTime add up
    // to 0.25 in it, the moment for which a turn of 90 degrees is expected below. Leaving out Step
    // would put the turn one frame off.
    crate.InitialTime = 0.25f - static_cast<float>(scene.runtime.GetTime().TimeSinceStart() + Step);
    crate.SceneObject = model.Handle();
    const Entity item = scene.Make({2, 0, -3}, crate);
    scene.runtime.Frame(Step);
    EXPECT_EQ(model.GetTransform().Position(), glm::vec3(2, 1, -3));
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(1.5f));
    EXPECT_NEAR(Engine::Math::EulerAngles(model.GetTransform().LocalRotation()).y, 90.0f, 0.5f);
    // The box stands still under the spinning label, resting on the ground.
    const ParticleBatch& boxes = FindSystem<DrawWeaponItemsSystem>(scene)->Batch();
    ASSERT_EQ(boxes.Count(), 1u);
    const Engine::Particle& box = boxes.Filled()[0];
    // Height is left out here and checked as a range below, since the box rests at a height of its
    // own while x and z must match the crate exactly.
    EXPECT_EQ(glm::vec2(box.Position.x, box.Position.z), glm::vec2(2, -3));
    EXPECT_GT(box.Position.y, 0.0f);
    EXPECT_LT(box.Position.y, 0.5f) << "below the hovering weapon";
    EXPECT_EQ(box.RotationDegrees, glm::vec3(0.0f));
    // The reference to the batch is kept across the deletion: the system refills the same batch,
    // so the next frame must bring its count down to zero.
    scene.World().DelEntity(item);
    scene.runtime.Frame(Step);
    EXPECT_EQ(boxes.Count(), 0u) << "a collected crate leaves no box behind";
}

TEST(DrawShadows, FortyUnitsAwayIsNotDrawnAndDyingShadowsFade)
{
    DrawingScene scene;
    // The distance is measured from this entity. It has no Shadow, so it adds nothing to the batch
    // counted below.
    scene.Make({0, 0, 0}, Player {});
    // The limit itself is already too far: 40.0 is dropped and 39.9 kept. The third caster repeats
    // the limit on the other axis with a negative sign.
    scene.Caster({40.0f, 0, 0});
    scene.Caster({39.9f, 0, 0});
    scene.Caster({0, 0, -40.0f});
    const Entity dying = scene.Caster({1, 0, 1});
    scene.World().GetPool<Dead>().Replace(dying, Dead {1.0f, 4.0f, true});
    scene.runtime.Frame(Step);
    const ParticleBatch& batch = FindSystem<DrawShadowsSystem>(scene)->Batch();
    ASSERT_EQ(batch.Count(), 2u);
    // The height of 0.01 lifts the shadow just off the ground, and the turn of 90 degrees about x
    // lays it flat.
    EXPECT_EQ(batch.Filled()[0].Position, glm::vec3(39.9f, 0.01f, 0));
    EXPECT_EQ(batch.Filled()[0].RotationDegrees, glm::vec3(90, 0, 0));
    // 0.75 of 255 is 191.25, which rounds to 191.
    EXPECT_EQ(batch.Filled()[0].Color, glm::u8vec4(0, 0, 0, 191));
    EXPECT_EQ(batch.Filled()[0].Size, glm::vec3(1.2f));
    // 0.75 times 1/4 is 0.1875, and 255 times that is 47.8, rounded to 48. The dying caster is
    // expected behind the living one.
    EXPECT_EQ(batch.Filled()[1].Color.a, 48) << "a quarter of 0.75 one second into a four-second death";
}

TEST(DrawShadows, TwelveHundredLivingCastersGiveExactlyAThousandAndNoDyingOne)
{
    DrawingScene scene;
    scene.Make({0, 0, 0}, Player {});
    // Forty columns and thirty rows, half a unit apart. The furthest caster stands at (19.5,
    // 14.5), about 24 units from the player, so none is lost to the distance limit and the
    // thousand comes from the cap alone.
    for (int i = 0; i < 1200; ++i)
        scene.Caster({static_cast<float>(i % 40) * 0.5f, 0, static_cast<float>(i / 40) * 0.5f});
    // This caster is close to the player too, so distance cannot be why it is missing. A dying
    // shadow is drawn fainter than 191, which is how the loop below would notice it.
    const Entity dying = scene.Caster({1, 0, 1});
    scene.World().GetPool<Dead>().Replace(dying, Dead {0.0f, 4.0f, true});
    scene.runtime.Frame(Step);
    const ParticleBatch& batch = FindSystem<DrawShadowsSystem>(scene)->Batch();
    EXPECT_EQ(batch.Count(), 1000u);
    for (const Engine::Particle& shadow : batch.Filled())
        ASSERT_EQ(shadow.Color.a, 191) << "only living casters";
    EXPECT_EQ(scene.renderer.LastFrame().Particles, 1001u) << "a thousand shadows and the character's silhouette";
}

TEST(DrawShadows, WithoutAPlayerEveryCasterIsNear)
{
    DrawingScene scene;
    // Both casters stand far beyond the 40 units that apply with a player. No player also means no
    // silhouette, so the frame's total is the number of shadows.
    scene.Caster({500, 0, 0});
    scene.Caster({0, 0, -900});
    EXPECT_EQ(FrameParticles(scene), 2u);
}

TEST(DrawShadows, SwitchedOffInTheProfileNoShadowIsDrawn)
{
    DrawingScene scene(true);
    GameData* profile = scene.runtime.GetScene().FindFirst<GameData>();
    ASSERT_NE(profile, nullptr);
    // Set explicitly so that the first count does not depend on the profile's default. It also
    // proves that this caster is drawn, without which the zeros below would mean little.
    profile->ShadowsEnabled = true;
    scene.Caster({1, 0, 1});
    EXPECT_EQ(FrameParticles(scene), 1u);
    profile->ShadowsEnabled = false;
    // Several frames are run because the particles of the last lit frame must be cleared from the
    // renderer, not merely left without an update.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(FrameParticles(scene), 0u) << "no stale shadow stays on the ground";
}

TEST(DrawSystems, DrawCallsStayTheSameWithAHundredAndTenThousandGems)
{
    DrawingScene scene;
    // One caster and one coin are there from the start, so the same three kinds are drawn in both
    // measured frames and only the number of gems differs.
    scene.Caster({0, 0, 0});
    scene.Make({0, 0, 0}, MoneyItem {});
    for (int i = 0; i < 100; ++i)
        scene.Make({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)}, ExperienceItem {10, 0.0f});
    scene.runtime.Frame(Step);
    // A copy, because the statistics of the last frame are replaced by the next one.
    const Engine::FrameStats few = scene.renderer.LastFrame();
    // Continues the grid where the first hundred stopped: those filled row 0, and these fill rows
    // 1 to 99.
    for (int i = 100; i < 10000; ++i)
        scene.Make({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)}, ExperienceItem {10, 0.0f});
    scene.runtime.Frame(Step);
    const Engine::FrameStats many = scene.renderer.LastFrame();
    // 10000 minus 100 gives 9900 more, so this also needs a gem buffer that holds ten thousand.
    EXPECT_EQ(many.Particles, few.Particles + 9900);
    EXPECT_EQ(many.DrawCalls, few.DrawCalls);
    EXPECT_EQ(many.ParticleBatches, 3u) << "gems, coins and shadows: one call each";
}

// A projectile's turn is kept between frames; a new heading, or the records moving up once a
// shot ahead of them is gone, must still draw every particle with its own projectile's turn.
TEST(DrawProjectiles, EachParticleFollowsItsOwnProjectilesHeadingFrameAfterFrame)
{
    DrawingScene scene;
    const auto yaw = [](float degrees) { return Engine::Math::Euler(0.0f, degrees, 0.0f); };
    Projectile flying; // set up and standing still, so the flight keeps every shot alive
    flying.Inited = true;
    flying.Started = true;
    flying.Duration = 100.0f;
    std::vector<Entity> shots;
    for (int i = 0; i < 3; ++i) {
        shots.push_back(scene.Make({static_cast<float>(i), 0.5f, 0.0f}, flying));
        // Headings of 30, 60 and 90 degrees, all different, so a particle drawn with a neighbour's
        // turn cannot go unnoticed.
        scene.World().GetPool<EcsTransform>().Get(shots.back()).Rotation = yaw(30.0f * static_cast<float>(i + 1));
    }
    // Keyed by x, which makes the comparison independent of the order in which the batch holds the
    // shots. The keys are compared exactly, so the drawn x has to equal the transform's x.
    const auto drawnTurns = [&scene] {
        std::map<float, glm::vec3> byX; // the shots stand at distinct x
        for (const Engine::Particle& particle : FindSystem<DrawProjectilesSystem>(scene)->Batch().Filled())
            byX[particle.Position.x] = particle.RotationDegrees;
        return byX;
    };
    const auto expectedTurns = [&scene, &shots]() -> std::map<float, glm::vec3> {
        std::map<float, glm::vec3> byX;
        for (Entity shot : shots) {
            // A fatal assertion cannot be used in a lambda that returns a value, so a dead shot is
            // reported here and an empty map returned, before its transform would be read.
            EXPECT_TRUE(scene.World().IsEntityAlive(shot));
            if (!scene.World().IsEntityAlive(shot))
                return {};
            const EcsTransform& pose = scene.World().GetPool<EcsTransform>().Get(shot);
            // Computed afresh from the current rotation, so the test compares kept turns with new
            // ones. It does not check the formula itself.
            byX[pose.Position.x] = DrawFormulas::ProjectileRotation(pose.Rotation);
        }
        return byX;
    };
    scene.runtime.Frame(Step);
    EXPECT_EQ(drawnTurns(), expectedTurns());

    scene.World().GetPool<EcsTransform>().Get(shots[1]).Rotation = yaw(200.0f);
    scene.runtime.Frame(Step);
    EXPECT_EQ(drawnTurns(), expectedTurns()) << "a new heading";

    // The first shot goes, so the two behind it move up. A turn kept by place alone would give the
    // second shot the first one's 30 degrees. The shot also leaves the list, since the expected
    // map may hold living ones only.
    scene.World().DelEntity(shots[0]);
    shots.erase(shots.begin());
    scene.runtime.Frame(Step);
    EXPECT_EQ(drawnTurns(), expectedTurns()) << "the records after a removed shot hold other shots";
    // Counted separately because two particles at the same x would fall into one entry of the map.
    EXPECT_EQ(FindSystem<DrawProjectilesSystem>(scene)->Batch().Count(), 2u);
}

} // namespace
