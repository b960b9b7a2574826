/*
 * Checks an entity store in which a world hands out entities, pools attach components to them, and
 * filters keep the entities whose components match a mask. Adding or deleting a component updates
 * the filters at once, except that a walk locks its filter and holds additions back until the
 * outermost walk ends. Entity values are recycled, so code that keeps one across a deletion has to
 * pack it with its generation and unpack it again. The last test drives systems through injection,
 * set-up and run steps and compares the log they write.
 */
#include "engine/ecs/Systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine::Ecs;

struct Position {
    float X = 0;
};
struct Velocity {
    float X = 0;
};
// Carries no data: its presence alone takes an entity out of the filters that exclude it.
struct Frozen {};

// Copies the entities in walk order. The range made by Each lives until the loop ends, so this
// walk's lock is gone by the time the function returns.
std::vector<Entity> Walked(Filter& filter)
{
    std::vector<Entity> entities;
    for (Entity e : filter.Each())
        entities.push_back(e);
    return entities;
}

TEST(EcsWorld, GenerationsMakeRecycledHandlesDead)
{
    World world;
    const Entity first = world.NewEntity();
    // Packed before the deletion, because the bare entity value comes back for the next entity and
    // could not tell the two apart.
    const PackedEntity packed = world.Pack(first);
    world.DelEntity(first);
    const Entity second = world.NewEntity();
    EXPECT_EQ(second, first) << "the slot is recycled";
    Entity unpacked = NullEntity;
    EXPECT_FALSE(world.Unpack(packed, unpacked)) << "the old handle must not reach the new entity";
    EXPECT_TRUE(world.Unpack(world.Pack(second), unpacked));
    EXPECT_EQ(unpacked, second);
}

TEST(EcsWorld, HandlesOfADestroyedWorldAreNotAlive)
{
    PackedEntity packed;
    {
        World world;
        packed = world.Pack(world.NewEntity());
        EXPECT_TRUE(World::IsWorldAlive(packed.WorldId));
    }
    EXPECT_FALSE(World::IsWorldAlive(packed.WorldId));
    World other;
    Entity e = NullEntity;
    EXPECT_FALSE(other.Unpack(packed, e));
}

TEST(EcsPool, ReplaceObtainAndDelete)
{
    World world;
    auto& positions = world.GetPool<Position>();
    const Entity e = world.NewEntity();
    positions.Obtain(e).X = 3;
    EXPECT_EQ(positions.Get(e).X, 3);
    positions.Replace(e, {7});
    EXPECT_EQ(positions.Get(e).X, 7);
    positions.Del(e);
    EXPECT_FALSE(positions.Has(e));
    EXPECT_EQ(positions.TryGet(e), nullptr);
    // The 7 stored earlier must not come back: the slot is filled with a fresh Position, whose X
    // is 0.
    EXPECT_EQ(positions.Obtain(e).X, 0) << "obtain adds defaults when missing";
}

TEST(EcsFilter, IncludesAndExcludesFollowComponentChanges)
{
    World world;
    auto& filter = world.GetFilter(Inc<Position, Velocity> {}, Exc<Frozen> {});
    const Entity a = world.NewEntity();
    world.GetPool<Position>().Replace(a, {});
    EXPECT_EQ(filter.Count(), 0u);
    world.GetPool<Velocity>().Replace(a, {});
    EXPECT_EQ(filter.Count(), 1u);
    world.GetPool<Frozen>().Replace(a, {});
    EXPECT_EQ(filter.Count(), 0u);
    world.GetPool<Frozen>().Del(a);
    EXPECT_EQ(filter.Count(), 1u);
    world.DelEntity(a);
    EXPECT_EQ(filter.Count(), 0u);
    // The included types are named in the other order, yet the same filter object comes back, so
    // the order of types is not part of a filter's identity.
    EXPECT_EQ(&filter, &world.GetFilter(Inc<Velocity, Position> {}, Exc<Frozen> {})) << "filters are cached";
}

TEST(EcsFilter, FilterMadeLaterFindsExistingEntities)
{
    World world;
    const Entity e = world.NewEntity();
    world.GetPool<Position>().Replace(e, {});
    EXPECT_EQ(Walked(world.GetFilter(Inc<Position> {})), std::vector<Entity> {e});
}

TEST(EcsFilter, AdditionsDuringAWalkWaitForTheUnlock)
{
    World world;
    auto& positions = world.GetPool<Position>();
    auto& filter = world.GetFilter(Inc<Position> {});
    positions.Replace(world.NewEntity(), {});
    int visited = 0;
    for (Entity e : filter.Each()) {
        (void)e;
        ++visited;
        // Each visit adds one more matching entity. If the walk saw them, it would keep finding
        // new ones and never end.
        positions.Replace(world.NewEntity(), {});
        EXPECT_EQ(filter.Count(), 1u);
    }
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(filter.Count(), 2u);
}

TEST(EcsFilter, EntityDestroyedDuringAWalkIsNeverHandedOut)
{
    World world;
    auto& positions = world.GetPool<Position>();
    auto& filter = world.GetFilter(Inc<Position> {});
    std::vector<Entity> entities;
    for (int i = 0; i < 5; ++i) {
        entities.push_back(world.NewEntity());
        positions.Replace(entities.back(), {static_cast<float>(i)});
    }
    std::vector<Entity> seen;
    for (Entity e : filter.Each()) {
        seen.push_back(e);
        ASSERT_TRUE(positions.Has(e)) << "the walk handed out an entity without its component";
        // Entities 3 and 4 are still ahead of the walk here. One is destroyed, the other loses its
        // component and gets it back, and neither may be handed out by this walk.
        if (e == entities[1]) {
            world.DelEntity(entities[3]);
            positions.Del(entities[4]);
            // Re-adding while locked defers the entity to the unlock.
            positions.Replace(entities[4], {});
        }
    }
    EXPECT_EQ(seen, (std::vector<Entity> {entities[0], entities[1], entities[2]}));
    // Five entities less the destroyed one; entity 4 has rejoined at the unlock.
    EXPECT_EQ(filter.Count(), 4u);
    EXPECT_EQ(Walked(filter), (std::vector<Entity> {entities[0], entities[1], entities[2], entities[4]}));
}

TEST(EcsFilter, NestedWalksUnlockOnlyAtTheOuterEnd)
{
    World world;
    auto& positions = world.GetPool<Position>();
    auto& filter = world.GetFilter(Inc<Position> {});
    positions.Replace(world.NewEntity(), {});
    {
        // Held in a variable so that the lock lasts to the end of the block, past the end of the
        // inner walk.
        auto outer = filter.Each();
        {
            auto inner = filter.Each();
            positions.Replace(world.NewEntity(), {});
        }
        EXPECT_TRUE(filter.IsLocked());
        EXPECT_EQ(filter.Count(), 1u);
    }
    EXPECT_FALSE(filter.IsLocked());
    EXPECT_EQ(filter.Count(), 2u);
}

// Each N is a type of its own and so gets its own pool, which lets a test make pools in bulk.
template <int N>
struct Numbered {
    int Value = N;
};

// The fold asks for the pools of all N in ascending order. A pool that already exists is simply
// returned, so its components stay.
template <int... N>
void MakePools(World& world, std::integer_sequence<int, N...>)
{
    ((void)world.GetPool<Numbered<N>>(), ...);
}

// Filters and whole-entity deletion follow the world's signatures: they must stay right when a
// world outgrows one word of pool bits, with entities and filters made before and after.
TEST(EcsWorld, FiltersAndDeletionStayRightPastSixtyFourPools)
{
    World world;
    auto& early = world.GetFilter(Inc<Numbered<0>, Numbered<1>> {}, Exc<Frozen> {});
    const Entity before = world.NewEntity();
    world.GetPool<Numbered<0>>().Replace(before, {});
    world.GetPool<Numbered<1>>().Replace(before, {});
    ASSERT_EQ(Walked(early), std::vector<Entity> {before});

    // Numbered<0> and Numbered<1> have pools already, so this adds the other 68. At least seventy
    // pools then exist, more than the 64 bits of one word, and Numbered<69> is the newest.
    MakePools(world, std::make_integer_sequence<int, 70> {});
    EXPECT_EQ(Walked(early), std::vector<Entity> {before}) << "membership survives the wider signatures";
    auto& late = world.GetFilter(Inc<Numbered<1>, Numbered<69>> {});
    EXPECT_EQ(late.Count(), 0u);
    world.GetPool<Numbered<69>>().Replace(before, {});
    EXPECT_EQ(Walked(late), std::vector<Entity> {before}) << "a bit past the first word matches";
    world.GetPool<Frozen>().Replace(before, {});
    EXPECT_EQ(early.Count(), 0u) << "an exclusion made after the widening still excludes";

    const Entity after = world.NewEntity();
    world.GetPool<Numbered<0>>().Replace(after, {});
    world.GetPool<Numbered<1>>().Replace(after, {});
    EXPECT_EQ(Walked(early), std::vector<Entity> {after});

    world.DelEntity(before);
    EXPECT_FALSE(world.GetPool<Numbered<69>>().Has(before)) << "deletion reaches the pools past the first word";
    EXPECT_FALSE(world.GetPool<Frozen>().Has(before));
    EXPECT_EQ(late.Count(), 0u);
    const Entity recycled = world.NewEntity();
    ASSERT_EQ(recycled, before);
    // The late filter needs Numbered<1> and Numbered<69>. Only the first is added, so a bit left
    // over from the deleted entity would show up as a match.
    world.GetPool<Numbered<1>>().Replace(recycled, {});
    EXPECT_EQ(late.Count(), 0u) << "a recycled slot starts with no components";
    EXPECT_EQ(Walked(early), std::vector<Entity> {after});
}

// A filter may name a type whose pool does not exist yet: an included one matches nothing
// until the pool is made, an excluded one excludes nothing.
TEST(EcsFilter, TypesWithoutAPoolYetMatchOnceThePoolIsMade)
{
    struct Later {};
    struct NeverMade {};
    World world;
    const Entity e = world.NewEntity();
    world.GetPool<Position>().Replace(e, {});
    // Type ids can be read without making a pool, so the masks below can name Later and NeverMade
    // while neither has one.
    const std::uint32_t position = Detail::TypeIdOf<Position>;
    const std::uint32_t later = Detail::TypeIdOf<Later>;
    const std::uint32_t neverMade = Detail::TypeIdOf<NeverMade>;
    // Which of the two ids is smaller is not known here, so min and max put them in ascending
    // order.
    Filter& needsLater = world.GetFilter(FilterMask {{std::min(position, later), std::max(position, later)}, {}});
    Filter& withoutNeverMade = world.GetFilter(FilterMask {{position}, {neverMade}});
    EXPECT_EQ(needsLater.Count(), 0u);
    EXPECT_EQ(Walked(withoutNeverMade), std::vector<Entity> {e});
    // The first request for this pool makes it, after the filter was built, so the filter has to
    // pick up the new pool as well as the new component.
    world.GetPool<Later>().Replace(e, {});
    EXPECT_EQ(Walked(needsLater), std::vector<Entity> {e});
    world.GetPool<Later>().Del(e);
    EXPECT_EQ(needsLater.Count(), 0u);
}

struct Manager {
    int Value = 42;
};

// Appends its name and the step to a log shared by the systems, so the order of entries is the
// order of calls. It keeps a pointer to the log, which must outlive the steps.
class RecordingSystem : public ISystem {
public:
    RecordingSystem(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
    void Inject(const Injector& injector) override
    {
        // Stays null when no Manager was registered, which Run then logs as "-" in place of the
        // value.
        _manager = injector.Get<Manager>();
        _log->push_back(_name + ".inject");
    }
    void PreInit(Systems&) override { _log->push_back(_name + ".preinit"); }
    void Init(Systems&) override { _log->push_back(_name + ".init"); }
    void Run(Systems&) override { _log->push_back(_name + ".run" + (_manager ? std::to_string(_manager->Value) : "-")); }

private:
    std::string _name;
    std::vector<std::string>* _log;
    Manager* _manager = nullptr;
};

TEST(EcsSystems, StepsRunInPhasesAndInjectionIsByType)
{
    World world;
    Manager manager;
    std::vector<std::string> log;
    Systems systems(world);
    systems.Add<RecordingSystem>("a", log).Add<RecordingSystem>("b", log);
    systems.Inject(typeid(Manager), &manager);
    systems.Init();
    systems.Run();
    // Every system finishes a phase before the next phase starts, and injection comes first, so
    // PreInit and Init can already use what was injected.
    EXPECT_EQ(log, (std::vector<std::string> {"a.inject", "b.inject", "a.preinit", "b.preinit", "a.init", "b.init",
                                              "a.run42", "b.run42"}));
    // These are the class names, not the "a" and "b" passed to the constructors, so two systems of
    // one class share a name.
    EXPECT_EQ(systems.Names(), (std::vector<std::string> {"RecordingSystem", "RecordingSystem"}));

    Systems empty(world);
    log.clear();
    empty.Add<RecordingSystem>("c", log).Init();
    empty.Run();
    EXPECT_EQ(log.back(), "c.run-") << "an unregistered type is injected as nothing";
    empty.Destroy();
    EXPECT_TRUE(empty.All().empty());
}

} // namespace
