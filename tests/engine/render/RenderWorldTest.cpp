/*
 * Drives a render world through a headless renderer and checks what its frames contain: mesh
 * instances grouped in batches, particle sets sharing draw calls, and effects that end by
 * themselves. Tests change the world through handles, then either render a frame and read its
 * counters, or prepare frame data and look at the instances and particles in it. Stale handles and
 * bad input are expected to be refused by a false or null result. The last two tests need no world
 * and cover colour conversion and packing to eight bits.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

using namespace Engine;

// The x given here comes back as World[3].x, the translation column, so tests use it to recognise
// an instance in the drawn data.
glm::mat4 At(float x)
{
    return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f));
}

MaterialDesc Colored(glm::vec4 color)
{
    MaterialDesc desc;
    desc.BaseColor = color;
    return desc;
}

// A headless renderer with one box mesh and two materials.
struct Fixture {
    Fixture()
    {
        box = world.CreateMesh(MeshBuilder::Box(glm::vec3(1.0f)));
        grey = world.CreateMaterial(Colored({0.5f, 0.5f, 0.5f, 1.0f}));
        gold = world.CreateMaterial(Colored({1.0f, 0.8f, 0.1f, 1.0f}));
    }

    // Must stay declared before the reference below: members are initialised in declaration order,
    // and the constructor body uses the world only after both exist.
    HeadlessRenderer renderer;
    RenderWorld& world = renderer.World();
    MeshHandle box;
    MaterialHandle grey;
    MaterialHandle gold;

    // Renders with a default camera and returns the counters of that frame; use Drawn when the
    // content or order of the instances matters.
    FrameStats Frame()
    {
        renderer.Render(Camera{}, {320, 200});
        return renderer.LastFrame();
    }

    // Every instance the frame draws, batch after batch.
    std::vector<InstanceData> Drawn()
    {
        // The batches are only views, so their instances are copied into a list that can outlive
        // this local frame.
        FrameData frame;
        world.PrepareFrame(frame);
        std::vector<InstanceData> drawn;
        for (const MeshBatchView& batch : frame.Meshes)
            drawn.insert(drawn.end(), batch.Instances.begin(), batch.Instances.end());
        return drawn;
    }
};

ParticleRendererDesc Capacity(std::uint32_t count)
{
    ParticleRendererDesc desc;
    desc.MaxParticles = count;
    return desc;
}

TEST(RenderWorld, DrawCallsStayFlatAsInstancesAndParticlesGrow)
{
    Fixture f;
    const ParticleRendererHandle dots = f.world.AddParticleRenderer(Capacity(10000));
    std::vector<Particle> particles(10000);
    int meshes = 0;
    // Tops the world up to a total rather than adding that many: the counter lives outside, so the
    // call with 1000 after the one with 10 adds 990. The particle set is replaced whole on each
    // call.
    const auto frame = [&](int meshCount, std::size_t particleCount) {
        for (; meshes < meshCount; ++meshes)
            (void)f.world.AddInstance({f.box, f.grey, At(static_cast<float>(meshes))});
        EXPECT_TRUE(f.world.SetParticles(dots, std::span(particles).first(particleCount)));
        return f.Frame();
    };
    // All these instances share one mesh and one material, so a hundred times as many must still
    // cost the same number of draw calls.
    const FrameStats small = frame(10, 10);
    const FrameStats large = frame(1000, 10000);
    EXPECT_EQ(small.DrawCalls, large.DrawCalls);
    EXPECT_EQ(large.MeshInstances, 1000u);
    EXPECT_EQ(large.Particles, 10000u);

    // A second material is a second batch: draw calls follow kinds, not counts.
    (void)f.world.AddInstance({f.box, f.gold, At(1.0f)});
    (void)f.world.AddInstance({f.box, f.gold, At(2.0f)});
    // One batch is grey and one is gold. The two gold instances share theirs, which is why the
    // draw calls rise by one and not by two.
    EXPECT_EQ(f.Frame().MeshBatches, 2u);
    EXPECT_EQ(f.Frame().DrawCalls, large.DrawCalls + 1);
}

TEST(RenderWorld, ABatchWithReservedRoomGrowsOnceToItAndNotAgain)
{
    Fixture f;
    f.world.ReserveBatchRoom(1000);
    // The address of the first batch's first instance. It is only compared, never read through:
    // the same address later means the batch's storage has not moved.
    const auto firstDrawn = [&f] {
        FrameData frame;
        f.world.PrepareFrame(frame);
        return frame.Meshes.at(0).Instances.data();
    };
    int made = 0;
    // Grows to a total; the counter is kept between calls, so grow(600) after grow(65) adds 535.
    const auto grow = [&](int count) {
        for (; made < count; ++made)
            (void)f.world.AddInstance({f.box, f.grey, At(static_cast<float>(made))});
    };
    // A few dozen grow as any list does; the next one moves the batch into its room, where it
    // stays up to the reserved count, however the count wanders below it.
    grow(65);
    // Taken once the batch is in its reserved room, since the earlier growth is allowed to move
    // it.
    const InstanceData* room = firstDrawn();
    grow(600);
    EXPECT_EQ(firstDrawn(), room);
    grow(1000);
    EXPECT_EQ(firstDrawn(), room) << "the batch grew again inside its room";
    EXPECT_EQ(f.Drawn().size(), 1000u);
}

TEST(RenderWorld, InstancesFreeHideAndReuseSlotsSafely)
{
    Fixture f;
    const MeshInstanceHandle a = f.world.AddInstance({f.box, f.grey, At(1.0f)});
    const MeshInstanceHandle b = f.world.AddInstance({f.box, f.grey, At(2.0f)});
    const MeshInstanceHandle c = f.world.AddInstance({f.box, f.grey, At(3.0f)});
    ASSERT_FALSE(a.IsNull());

    // Freeing the first moves the last into its place; the moved one must still be addressable.
    EXPECT_TRUE(f.world.FreeInstance(a));
    // Moving it to 30 shows whether the handle still reaches the right instance: a handle left
    // pointing at the old place would change the wrong one or fail.
    EXPECT_TRUE(f.world.SetInstanceWorld(c, At(30.0f)));
    // With the first freed and this one hidden, the moved instance is the only one left to draw.
    EXPECT_TRUE(f.world.SetInstanceVisible(b, false));
    const std::vector<InstanceData> drawn = f.Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].World[3].x, 30.0f);

    EXPECT_TRUE(f.world.SetInstanceVisible(b, true));
    EXPECT_EQ(f.Frame().MeshInstances, 2u);

    // A stale handle stays dead even after its slot is reused.
    const MeshInstanceHandle reused = f.world.AddInstance({f.box, f.gold, At(4.0f)});
    // The slot number is the same, so the index alone cannot tell the old handle from the new one;
    // the calls below must refuse the old one all the same.
    EXPECT_EQ(reused.Index, a.Index);
    EXPECT_FALSE(f.world.FreeInstance(a));
    EXPECT_FALSE(f.world.SetInstanceTint(a, glm::vec4(1.0f, 0.2f, 0.2f, 1.0f)));
    EXPECT_FALSE(f.world.FindInstance(a).has_value());
    EXPECT_TRUE(f.world.FindInstance(reused).has_value());
    // The second, the third and the reused one. The refused calls on the stale handle must not
    // have removed any of them.
    EXPECT_EQ(f.Frame().MeshInstances, 3u);
}

// A hidden instance keeps what it was given: shown again, it draws where it was last placed,
// with its tint; the description read back is the one given (the tint as given, not linear).
TEST(RenderWorld, HiddenInstancesKeepTheirPoseAndTintUntilShownAgain)
{
    Fixture f;
    const glm::vec4 red {1.0f, 0.2f, 0.2f, 1.0f};
    const MeshInstanceHandle shown = f.world.AddInstance({f.box, f.grey, At(1.0f)});
    const MeshInstanceHandle hidden = f.world.AddInstance({f.box, f.gold, At(2.0f), red, false});
    ASSERT_FALSE(hidden.IsNull());
    EXPECT_EQ(f.Frame().MeshInstances, 1u);

    // Moved while hidden: nothing is drawn now, but the new place must be used once it is shown
    // again.
    EXPECT_TRUE(f.world.SetInstanceWorld(hidden, At(20.0f)));
    EXPECT_TRUE(f.world.SetInstanceVisible(shown, false));
    const auto read = f.world.FindInstance(hidden);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Mesh, f.box);
    EXPECT_EQ(read->Material, f.gold);
    EXPECT_EQ(read->Tint, red);
    EXPECT_FALSE(read->Visible);
    EXPECT_FLOAT_EQ(read->World[3].x, 20.0f);
    EXPECT_FALSE(f.world.FindInstance(shown)->Visible);
    // The instance shown at first was hidden above and the other has never been shown, so nothing
    // is left to draw.
    EXPECT_EQ(f.Frame().MeshInstances, 0u);

    EXPECT_TRUE(f.world.SetInstanceVisible(hidden, true));
    const std::vector<InstanceData> drawn = f.Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].World[3].x, 20.0f);
    // The drawn tint is converted to linear light, while the description read back above holds the
    // value as it was given.
    EXPECT_EQ(drawn[0].Tint, SrgbToLinear(red));

    // A white (null) material reads back as the null handle; moving an instance to another
    // batch keeps it drawn where the new description says.
    EXPECT_TRUE(f.world.UpdateInstance(shown, {f.box, MaterialHandle {}, At(7.0f)}));
    EXPECT_TRUE(f.world.FindInstance(shown)->Material.IsNull());
    // It was hidden before the update. The new description does not mention visibility, and the
    // default is visible, so replacing the description also shows it.
    EXPECT_TRUE(f.world.FindInstance(shown)->Visible);
    EXPECT_EQ(f.Frame().MeshInstances, 2u);
    // The same mesh with the white and with the gold material makes two batches.
    EXPECT_EQ(f.Frame().MeshBatches, 2u);
}

// Screens are compared pixel for pixel, and overlapping instances of one batch draw in list
// order: the drawn order must be exactly what appending shown instances and swap-removing
// hidden or freed ones gives. A long random run of every change is checked against that list.
TEST(RenderWorld, DrawnOrderIsAppendOnShowAndSwapRemoveOnHideOrFree)
{
    Fixture f;
    // What the test remembers of one instance. X is taken from a counter that only rises, so it is
    // unique and serves as the instance's identity in the expected lists.
    struct Kept {
        float X = 0.0f;
        bool Gold = false;
        bool Visible = true;
    };
    std::map<std::uint32_t, std::pair<MeshInstanceHandle, Kept>> live; // by slot index
    std::vector<float> expected[2];                                     // drawn X per material
    const auto drawn = [&](bool gold) -> std::vector<float>& { return expected[gold ? 1 : 0]; };
    // Swap-remove as the world should do it: the last entry takes the place of the removed one.
    // Removing 2 from 1, 2, 3, 4 leaves 1, 4, 3. For the last entry the copy onto itself changes
    // nothing and the pop removes it.
    const auto unlist = [&](const Kept& kept) {
        auto& list = drawn(kept.Gold);
        const auto at = std::find(list.begin(), list.end(), kept.X);
        ASSERT_NE(at, list.end());
        *at = list.back();
        list.pop_back();
    };
    // A fixed seed gives the same run of changes each time, so a failing step number can be
    // reproduced.
    std::mt19937 random(7);
    float nextX = 1.0f;
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(random() % 6);
        // Adding is forced while fewer than three instances live, which also keeps the remainder
        // by live.size() below from dividing by zero.
        if (op == 0 || live.size() < 3) {
            // Values in braces are evaluated from left to right, so the order of the random draws
            // is fixed. About a quarter of the instances start hidden and so must not enter the
            // expected list.
            const Kept kept {nextX++, random() % 2 == 0, random() % 4 != 0};
            const auto handle = f.world.AddInstance({f.box, kept.Gold ? f.gold : f.grey, At(kept.X), glm::vec4(1.0f), kept.Visible});
            ASSERT_FALSE(handle.IsNull());
            // Slots are reused, but a freed instance's entry was erased, so an index stands for
            // one live instance at a time.
            live[handle.Index] = {handle, kept};
            if (kept.Visible)
                drawn(kept.Gold).push_back(kept.X);
            continue;
        }
        auto it = live.begin();
        std::advance(it, random() % live.size());
        // These are references into the map entry, so the assignments to kept below update the
        // test's record directly.
        auto& [handle, kept] = it->second;
        if (op == 1) {
            ASSERT_TRUE(f.world.FreeInstance(handle));
            if (kept.Visible)
                unlist(kept);
            // Erased last, because handle and kept refer into this entry.
            live.erase(it);
        } else if (op == 2) {
            const bool visible = !kept.Visible;
            ASSERT_TRUE(f.world.SetInstanceVisible(handle, visible));
            if (visible)
                drawn(kept.Gold).push_back(kept.X);
            else
                unlist(kept);
            kept.Visible = visible;
        } else if (op == 3) {
            // Moved: the same place in the drawn list, at a new position.
            const float x = nextX++;
            // A move must not change the drawing order, so the expected list is overwritten in
            // place instead of being removed from and appended to.
            ASSERT_TRUE(f.world.SetInstanceWorld(handle, At(x)));
            if (kept.Visible)
                *std::find(drawn(kept.Gold).begin(), drawn(kept.Gold).end(), kept.X) = x;
            kept.X = x;
        } else if (op == 4) {
            // Described anew: out of its batch, then appended to the (maybe other) one.
            const Kept fresh {nextX++, random() % 2 == 0, random() % 4 != 0};
            // Even with an unchanged material the instance loses its place. With 1, 2, 3 drawn,
            // describing 1 anew at 9 first gives 3, 2 and then 3, 2, 9. The old entry has to be
            // unlisted before the new one is appended, or the swap would move the wrong one.
            ASSERT_TRUE(f.world.UpdateInstance(handle, {f.box, fresh.Gold ? f.gold : f.grey, At(fresh.X), glm::vec4(1.0f), fresh.Visible}));
            if (kept.Visible)
                unlist(kept);
            if (fresh.Visible)
                drawn(fresh.Gold).push_back(fresh.X);
            kept = fresh;
        } else {
            // Shown while shown changes nothing.
            ASSERT_TRUE(f.world.SetInstanceVisible(handle, kept.Visible));
        }
        // The batches are sorted into two lists by material, so the order of instances within a
        // material is compared and the order of the batches is not.
        FrameData frame;
        f.world.PrepareFrame(frame);
        std::vector<float> seen[2];
        for (const MeshBatchView& batch : frame.Meshes)
            for (const InstanceData& instance : batch.Instances)
                seen[batch.MaterialIndex == f.gold.Index ? 1 : 0].push_back(instance.World[3].x);
        ASSERT_EQ(seen[0], expected[0]) << "step " << step;
        ASSERT_EQ(seen[1], expected[1]) << "step " << step;
    }
    // Hidden instances are in no drawn list, so this last pass reads each live one back by its
    // handle to check that its position was kept too.
    for (const auto& [index, entry] : live)
        EXPECT_FLOAT_EQ(f.world.FindInstance(entry.first)->World[3].x, entry.second.X);
}

TEST(RenderWorld, BadInputIsRefusedWithoutChangingAnything)
{
    Fixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(f.world.CreateMesh({}).IsNull());
    // A valid box with one more triangle. Three indices are added so that the count stays a
    // multiple of three and the out-of-range 9999 is the only thing wrong.
    MeshData broken = MeshBuilder::Box(glm::vec3(1.0f));
    broken.Indices.push_back(9999);
    broken.Indices.push_back(0);
    broken.Indices.push_back(1);
    EXPECT_TRUE(f.world.CreateMesh(broken).IsNull());
    EXPECT_TRUE(f.world.AddInstance({MeshHandle{}, f.grey}).IsNull());
    // A null material is allowed and draws white, but a handle that names no existing material is
    // refused, as is a null mesh.
    EXPECT_TRUE(f.world.AddInstance({f.box, MaterialHandle{77, 1}}).IsNull());
    // One NaN in the translation is enough for the whole matrix to be refused, on adding as well
    // as on moving.
    glm::mat4 bad(1.0f);
    bad[3].x = nan;
    EXPECT_TRUE(f.world.AddInstance({f.box, f.grey, bad}).IsNull());

    const MeshInstanceHandle ok = f.world.AddInstance({f.box, f.grey, At(5.0f)});
    EXPECT_FALSE(f.world.SetInstanceWorld(ok, bad));
    EXPECT_FALSE(f.world.SetInstanceTint(ok, glm::vec4(nan)));
    // The refused move must leave the old position, not a partly written one.
    EXPECT_FLOAT_EQ(f.world.FindInstance(ok)->World[3].x, 5.0f);
    EXPECT_TRUE(f.world.AddParticleRenderer(Capacity(0)).IsNull());
    // Particles drawn as meshes need a mesh, and this description names none.
    ParticleRendererDesc meshless;
    meshless.Shape = ParticleShape::Mesh;
    EXPECT_TRUE(f.world.AddParticleRenderer(meshless).IsNull());
}

TEST(RenderWorld, ParticleSetsAreCompleteCappedAndKeptUntilReplaced)
{
    Fixture f;
    const ParticleRendererHandle gems = f.world.AddParticleRenderer(Capacity(100));
    EXPECT_EQ(f.world.MaxParticles(gems), 100u);
    // More than the capacity of 100. The call still succeeds, and the set is cut to what fits.
    std::vector<Particle> many(150);
    many[99].Position = glm::vec3(9.0f);
    EXPECT_TRUE(f.world.SetParticles(gems, many));
    EXPECT_EQ(f.world.ParticleCount(gems), 100u);
    EXPECT_EQ(f.Frame().Particles, 100u);
    EXPECT_EQ(f.Frame().Particles, 100u) << "a set is shown until it is replaced";

    // An empty set is a valid replacement, not an error: it clears what was shown and returns
    // true.
    EXPECT_TRUE(f.world.SetParticles(gems, {}));
    const FrameStats empty = f.Frame();
    EXPECT_EQ(empty.Particles, 0u);
    EXPECT_EQ(empty.ParticleBatches, 0u) << "an empty set costs no draw call";

    EXPECT_TRUE(f.world.FreeParticleRenderer(gems));
    EXPECT_FALSE(f.world.SetParticles(gems, many));
    // Asking about a freed renderer gives zero.
    EXPECT_EQ(f.world.MaxParticles(gems), 0u);
}

TEST(RenderWorld, EffectsPlayOnceThenFreeThemselves)
{
    Fixture f;
    // The fifth value is how long the effect plays: 0.5 for the burst and 1.0 for the ring. The
    // effect below with a duration of zero is refused with a null handle.
    const EffectHandle burst = f.world.PlayEffect({EffectKind::ExplosionBurst, glm::vec3(0.0f), glm::vec4(1.0f), 1.0f, 0.5f, 1});
    const EffectHandle ring = f.world.PlayEffect({EffectKind::LevelUpRing, glm::vec3(2.0f), glm::vec4(1.0f), 1.0f, 1.0f, 2});
    EXPECT_TRUE(f.world.PlayEffect({EffectKind::LevelUpRing, glm::vec3(0.0f), glm::vec4(1.0f), 1.0f, 0.0f, 0}).IsNull());
    f.world.AdvanceEffects(0.1f);
    const FrameStats both = f.Frame();
    EXPECT_GT(both.Particles, 0u);
    EXPECT_EQ(both.ParticleBatches, 1u) << "all effects share one draw call";

    EXPECT_TRUE(f.world.MoveEffect(ring, glm::vec3(5.0f)));
    // Together with the first step this makes 0.55, past the burst's 0.5 but short of the ring's
    // 1.0.
    f.world.AdvanceEffects(0.45f);
    EXPECT_FALSE(f.world.IsPlaying(burst));
    EXPECT_TRUE(f.world.IsPlaying(ring));
    EXPECT_FALSE(f.world.StopEffect(burst)) << "destroying a finished effect later is harmless";
    EXPECT_TRUE(f.world.StopEffect(ring));
    EXPECT_EQ(f.Frame().Particles, 0u);
}

// The sets of each draw call of a frame, by the marker (Position.x) of their particles.
std::vector<std::vector<int>> DrawnSets(RenderWorld& world)
{
    FrameData frame;
    world.PrepareFrame(frame);
    std::vector<std::vector<int>> draws;
    for (const ParticleBatchView& view : frame.Particles) {
        draws.emplace_back();
        // Neighbouring particles with the same marker are written once, so three of set 0 followed
        // by three of set 2 read as 0, 2. Markers must therefore be whole numbers that differ
        // between sets.
        for (const Particle& particle : view.Particles)
            if (draws.back().empty() || draws.back().back() != static_cast<int>(particle.Position.x))
                draws.back().push_back(static_cast<int>(particle.Position.x));
    }
    return draws;
}

TEST(RenderWorld, ParticleSetsThatDrawAlikeShareADrawCallWithoutChangingThePicture)
{
    Fixture f;
    // Builds descriptions that differ only in what decides whether two sets can share a draw call.
    // The capacity of 8 leaves room for the three particles a set gets below.
    const auto look = [&](ParticleShape shape, ParticleBlend blend, MaterialHandle material = {}) {
        ParticleRendererDesc desc = Capacity(8);
        desc.Shape = shape;
        desc.Blend = blend;
        desc.Material = material;
        return desc;
    };
    const ParticleRendererDesc glow = look(ParticleShape::Quad, ParticleBlend::Additive);
    const ParticleRendererDesc spark = look(ParticleShape::Billboard, ParticleBlend::Additive);
    const ParticleRendererDesc smoke = look(ParticleShape::Quad, ParticleBlend::Alpha);
    const ParticleRendererDesc greySmoke = look(ParticleShape::Quad, ParticleBlend::Alpha, f.grey);
    struct Case {
        const char* Name;
        std::vector<ParticleRendererDesc> Renderers; // in draw order; set i's particles are marked i
        std::vector<int> Empty;                      // sets left without particles
        std::vector<std::vector<int>> Draws;
    };
    // Additive light sums to the same result in any order, so set 2 may be drawn together with set
    // 0 ahead of set 1. Alpha blending depends on what is already underneath, so a blended set
    // with particles in it keeps its place and nothing is joined across it; an empty one draws
    // nothing and separates nothing.
    const Case cases[] = {
        {"two alike", {smoke, smoke}, {}, {{0, 1}}},
        {"another blend", {smoke, glow}, {}, {{0}, {1}}},
        {"another material", {smoke, greySmoke}, {}, {{0}, {1}}},
        {"blended sets keep their order", {smoke, glow, smoke}, {}, {{0}, {1}, {2}}},
        {"an empty set in between", {smoke, glow, smoke}, {1}, {{0, 2}}},
        {"additive sets join across each other", {glow, spark, glow, spark}, {}, {{0, 2}, {1, 3}}},
        {"but never across a blended set", {glow, smoke, glow}, {}, {{0}, {1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Fixture fresh;
        std::vector<ParticleRendererHandle> renderers;
        for (std::size_t i = 0; i < c.Renderers.size(); ++i) {
            // The material in the table is a handle from the outer fixture's world. Each case runs
            // in a world of its own, so a material that is set is replaced by that world's grey.
            ParticleRendererDesc desc = c.Renderers[i];
            if (!desc.Material.IsNull())
                desc.Material = fresh.grey;
            // Makes the draw order follow the order in the table, which the expected draws rely
            // on.
            desc.SortOrder = static_cast<int>(i);
            renderers.push_back(fresh.world.AddParticleRenderer(desc));
            // Sets listed as empty get no particles, the others three. They are still handed over,
            // so an empty set is tested as a renderer that exists but draws nothing.
            std::vector<Particle> set(std::find(c.Empty.begin(), c.Empty.end(), i) != c.Empty.end() ? 0 : 3);
            for (Particle& particle : set)
                particle.Position.x = static_cast<float>(i);
            ASSERT_TRUE(fresh.world.SetParticles(renderers.back(), set));
        }
        EXPECT_EQ(DrawnSets(fresh.world), c.Draws);
        EXPECT_EQ(fresh.Frame().ParticleBatches, c.Draws.size());
    }

    // The world's own effects join the game's glowing sprites once they draw among them.
    ParticleRendererDesc bolts = glow;
    bolts.SortOrder = 5;
    ParticleRendererDesc fog = smoke;
    // The fog is alpha blended and sits between the bolts and the effects, so the two glowing sets
    // cannot join while the effects draw last.
    fog.SortOrder = 6;
    const ParticleRendererHandle boltSet = f.world.AddParticleRenderer(bolts);
    const ParticleRendererHandle fogSet = f.world.AddParticleRenderer(fog);
    std::vector<Particle> three(3);
    ASSERT_TRUE(f.world.SetParticles(boltSet, three));
    ASSERT_TRUE(f.world.SetParticles(fogSet, three));
    (void)f.world.PlayEffect({EffectKind::ExplosionBurst, glm::vec3(0.0f), glm::vec4(1.0f), 1.0f, 0.5f, 1});
    f.world.AdvanceEffects(0.1f);
    EXPECT_EQ(f.Frame().ParticleBatches, 3u) << "bolts, fog, then the effects over everything";
    // With the same order as the bolts the effects come before the fog and join them, which leaves
    // one glowing draw call and the fog.
    f.world.SetEffectSortOrder(5);
    EXPECT_EQ(f.Frame().ParticleBatches, 2u);
}

TEST(RenderTypes, ColoursConvertToEightBitsRoundingHalfToEven)
{
    struct Case {
        float In;
        int Out;
    };
    // 0.5 scales to 127.5 and goes to the even 128; 1.5 and 2.5 both go to 2, where rounding
    // halves up would turn the second into 3. Values outside the range are clamped, and NaN
    // becomes 0.
    const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {-1.0f, 0}, {2.0f, 255}, {0.33f, 84}, {0.75f, 191},
                          {0.5f, 128}, {1.5f / 255.0f, 2}, {2.5f / 255.0f, 2}, {std::nanf(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ToColor32(glm::vec4(c.In)).r, c.Out) << "input " << c.In;
    EXPECT_NEAR(SrgbToLinear(0.5f), 0.214f, 0.001f);
    EXPECT_NEAR(LinearToSrgb(SrgbToLinear(0.73f)), 0.73f, 1.0e-5f);
}

// The packing rounds without a library call; it must give what clamping and nearbyint give for
// every channel a drawing system can hand it: a fine sweep of 0..1, the neighbours of every
// half step (where a wrong rounding shows first), and the values outside the range.
TEST(RenderTypes, PackedChannelsMatchClampAndNearbyint)
{
    // NaN is replaced first because clamp would pass it through and converting it to an integer is
    // undefined. In the default rounding mode nearbyint sends halves to the even neighbour.
    const auto reference = [](float channel) {
        const float clamped = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
        return static_cast<int>(std::nearbyint(clamped * 255.0f));
    };
    std::vector<float> inputs {-0.0f, -1e-30f, 1e-30f, 1.0f, std::nextafter(1.0f, 0.0f), std::nextafter(1.0f, 2.0f),
                               1e30f, -1e30f, INFINITY, -INFINITY, std::nanf("")};
    // 256 steps between neighbouring byte values, both ends included.
    for (int step = 0; step <= 255 * 256; ++step)
        inputs.push_back(static_cast<float>(step) / (255.0f * 256.0f));
    for (int k = 0; k < 255; ++k) {
        // The input that scales to k + 0.5, the border between bytes k and k + 1; for k = 2 that
        // is 2.5 / 255.
        float half = (static_cast<float>(k) + 0.5f) / 255.0f;
        for (int ulp = 0; ulp < 3; ++ulp)
            half = std::nextafter(half, 0.0f);
        // Having stepped back three floats, this adds seven in rising order: three below the
        // border, the border itself and three above it.
        for (int ulp = 0; ulp < 7; ++ulp, half = std::nextafter(half, 1.0f))
            inputs.push_back(half);
    }
    int mismatches = 0;
    // The counter is raised only when the results differ, so all mismatches are counted but just
    // the first five are printed.
    for (float input : inputs)
        if (ToChannel8(input) != reference(input) && mismatches++ < 5)
            ADD_FAILURE() << "input " << input << ": " << int(ToChannel8(input)) << " instead of " << reference(input);
    EXPECT_EQ(mismatches, 0);
    // Four different values show that the channels keep their order and that alpha is packed like
    // the colours.
    EXPECT_EQ(ToColor32({0.1f, 0.2f, 0.3f, 0.4f}),
              glm::u8vec4(reference(0.1f), reference(0.2f), reference(0.3f), reference(0.4f)));
}

} // namespace
