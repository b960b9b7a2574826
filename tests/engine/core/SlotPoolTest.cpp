/*
 * Checks a pool that keeps values in numbered slots and names them by handles made of a slot index
 * and a generation. Adding returns a handle, and removing frees the slot for a later value, whose
 * handle has the same index but another generation. A lookup or removal must match both parts, so
 * a handle kept from before the removal resolves to nothing. Further tests cover slot reuse order,
 * a value whose destructor calls back into the pool, and the packing of a handle into one number.
 */
#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Handle;
using Engine::SlotPool;
using NameHandle = Handle<struct NameTag>;
using Names = SlotPool<std::string, NameHandle>;

// Copies the pairs in the order ForEach visits them, so the result also records the walk order and
// stays valid when the pool changes later.
std::vector<std::pair<NameHandle, std::string>> Live(Names& pool)
{
    std::vector<std::pair<NameHandle, std::string>> live;
    pool.ForEach([&](NameHandle handle, const std::string& value) { live.emplace_back(handle, value); });
    return live;
}

TEST(SlotPool, RemovedAndReusedSlotsLeaveEveryOlderHandleStale)
{
    Names pool;
    const NameHandle a = pool.Add("a");
    const NameHandle b = pool.Add("b");
    ASSERT_FALSE(a.IsNull());
    ASSERT_NE(a, b);
    EXPECT_EQ(*pool.Find(a), "a");

    EXPECT_TRUE(pool.Remove(a));
    EXPECT_EQ(pool.Find(a), nullptr);
    EXPECT_FALSE(pool.Remove(a)) << "a second remove of the same handle does nothing";

    const NameHandle c = pool.Add("c");
    EXPECT_EQ(c.Index, a.Index) << "the freed slot is reused";
    EXPECT_NE(c.Generation, a.Generation);
    EXPECT_EQ(pool.Find(a), nullptr) << "the old handle does not reach the slot's new value";
    EXPECT_FALSE(pool.Remove(a));
    EXPECT_EQ(*pool.Find(c), "c") << "a stale remove leaves the new value alone";
    EXPECT_EQ(*pool.Find(b), "b");
    EXPECT_EQ(pool.LiveCount(), 2u);
}

TEST(SlotPool, NullForeignAndOutOfRangeHandlesNeverResolve)
{
    Names pool;
    const NameHandle live = pool.Add("live");
    // The pool has one slot, so live.Index + 1 is already out of range. Each entry differs from
    // the live handle in at least one part.
    const NameHandle cases[] = {
        NameHandle {},                                  // null
        NameHandle {live.Index, 0},                     // right slot, null generation
        NameHandle {live.Index, live.Generation + 1},   // a generation the slot never had
        NameHandle {live.Index + 1, live.Generation},   // past the last slot
        NameHandle {UINT32_MAX, UINT32_MAX},
    };
    for (const NameHandle& handle : cases) {
        EXPECT_EQ(pool.Find(handle), nullptr) << handle.Index << "/" << handle.Generation;
        EXPECT_FALSE(pool.Remove(handle)) << handle.Index << "/" << handle.Generation;
    }
    EXPECT_EQ(pool.LiveCount(), 1u);
    EXPECT_TRUE(pool.Contains(live));
}

TEST(SlotPool, TheSlotFreedLastIsReusedFirstAndWalksFollowSlotOrder)
{
    Names pool;
    std::vector<NameHandle> handles;
    for (const char* name : {"s0", "s1", "s2", "s3"})
        handles.push_back(pool.Add(name));
    // Slots are freed in the order 1, 3, 0 and come back in reverse, so the next adds get 0, 3, 1.
    // The fourth add finds nothing free and opens slot 4.
    pool.Remove(handles[1]);
    pool.Remove(handles[3]);
    pool.Remove(handles[0]);
    const NameHandle first = pool.Add("n0");
    const NameHandle second = pool.Add("n1");
    const NameHandle third = pool.Add("n2");
    const NameHandle fourth = pool.Add("n3");
    EXPECT_EQ(first.Index, 0u);
    EXPECT_EQ(second.Index, 3u);
    EXPECT_EQ(third.Index, 1u);
    EXPECT_EQ(fourth.Index, 4u) << "a new slot only once none is free";

    const auto live = Live(pool);
    std::vector<std::string> values;
    for (const auto& [handle, value] : live) {
        values.push_back(value);
        EXPECT_EQ(pool.Find(handle), &pool.At(handle.Index)) << value;
        EXPECT_EQ(pool.HandleAt(handle.Index), handle) << value;
    }
    // By slot: 0 holds n0, 1 holds n2, 2 still holds s2, 3 holds n1 and 4 holds n3. Insertion
    // order would have put s2 first.
    EXPECT_EQ(values, (std::vector<std::string> {"n0", "n2", "s2", "n1", "n3"}));
    EXPECT_EQ(pool.SlotCount(), 5u);
    EXPECT_FALSE(pool.IsLive(5));
}

TEST(SlotPool, RemovingReleasesTheValueAndItsDestructorMayUseThePool)
{
    // A value that, when destroyed, adds a follow-up value to the same pool.
    struct Chained {
        std::shared_ptr<int> Owned;
        std::function<void()> OnDestroy;
        ~Chained()
        {
            if (OnDestroy)
                OnDestroy();
        }
    };
    using ChainHandle = Handle<struct ChainTag>;
    SlotPool<Chained, ChainHandle> pool;
    auto owned = std::make_shared<int>(7);
    ChainHandle follow;
    // The callback is set once the value is in the pool, so a temporary destroyed on the way in
    // has nothing to call.
    const ChainHandle first = pool.Add({});
    pool.Find(first)->Owned = owned;
    pool.Find(first)->OnDestroy = [&] { follow = pool.Add({}); };
    // One count is the local pointer, the other the copy held by the value in the pool.
    ASSERT_EQ(owned.use_count(), 2);

    EXPECT_TRUE(pool.Remove(first));
    EXPECT_EQ(owned.use_count(), 1) << "the removed value is gone at once";
    ASSERT_FALSE(follow.IsNull()) << "the destructor ran and could add";
    EXPECT_EQ(follow.Index, first.Index) << "the slot was already free when the value was destroyed";
    EXPECT_NE(pool.Find(follow), nullptr);
    EXPECT_EQ(pool.Find(first), nullptr);
}

TEST(Handle, PacksIntoOneNumberAndBack)
{
    const NameHandle cases[] = {{0, 1}, {7, 3}, {UINT32_MAX, UINT32_MAX}, {}};
    for (const NameHandle& handle : cases) {
        EXPECT_EQ(NameHandle::FromPacked(handle.Packed()), handle) << handle.Index << "/" << handle.Generation;
        EXPECT_EQ(handle.IsNull(), handle.Generation == 0u);
    }
    // Swapped parts must give different numbers, which a sum or an exclusive or of the two would
    // not.
    EXPECT_NE(NameHandle({1, 2}).Packed(), NameHandle({2, 1}).Packed());
}

} // namespace
