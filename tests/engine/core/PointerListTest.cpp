/*
 * Checks PointerList, a list of pointers that is itself one pointer wide: a single item is kept in
 * place, and more go to one block from the recycling heap. The tests compare its contents with
 * plain vectors built from the same Pool addresses, then follow the heap's block count to see when
 * that block is taken and given back.
 */
#include "engine/core/PointerList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Engine::PointerList;
namespace Heap = Engine::RecyclingHeap;

// Supplies distinct addresses; the values are not used. Being contiguous, it lets a test recover
// an item's index by subtracting the start.
std::array<long, 40> Pool {};

std::vector<long*> Items(const PointerList<long>& list) { return {list.begin(), list.end()}; }
std::vector<long*> First(int count)
{
    std::vector<long*> items;
    for (int i = 0; i < count; ++i)
        items.push_back(&Pool[i]);
    return items;
}

TEST(PointerList, KeepsOrderInPlaceAndThroughEveryGrowth)
{
    // One pointer's width leaves no room for a separate size or capacity in the object.
    static_assert(sizeof(PointerList<long>) == sizeof(long*));
    // Covers empty, the single in-place item, the first spill at 2 and sizes around several powers
    // of two.
    for (int count : {0, 1, 2, 3, 4, 7, 8, 16, 40}) {
        SCOPED_TRACE(count);
        PointerList<long> list;
        for (long* item : First(count))
            list.push_back(item);
        EXPECT_EQ(list.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(list.empty(), count == 0);
        EXPECT_EQ(Items(list), First(count));
        EXPECT_EQ(std::vector<long*>(list.Span().begin(), list.Span().end()), First(count));
        if (count > 0) {
            EXPECT_EQ(list[count - 1], &Pool[count - 1]);
        }
        list.clear();
        EXPECT_TRUE(list.empty());
        list.push_back(&Pool[5]);
        EXPECT_EQ(Items(list), (std::vector<long*> {&Pool[5]})) << "cleared, it takes items again";
    }
}

TEST(PointerList, ErasingKeepsTheRestInOrder)
{
    struct Case {
        int Count;
        std::vector<int> Erased;
    };
    // Erasing 0, 2 and 4 of five, for example, must leave items 1 and 3 in that order.
    const Case cases[] = {{1, {0}}, {1, {}}, {2, {0}}, {2, {1}}, {2, {0, 1}}, {5, {0, 2, 4}}, {5, {1, 2, 3}}, {9, {8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        PointerList<long> list;
        for (long* item : First(c.Count))
            list.push_back(item);
        std::vector<long*> expected;
        for (int i = 0; i < c.Count; ++i)
            if (std::find(c.Erased.begin(), c.Erased.end(), i) == c.Erased.end())
                expected.push_back(&Pool[i]);
        list.EraseIf([&](long* item) {
            return std::find(c.Erased.begin(), c.Erased.end(), static_cast<int>(item - Pool.data())) != c.Erased.end();
        });
        EXPECT_EQ(Items(list), expected);
        // Item 39 is in none of the cases, so it cannot be mistaken for one that erasing left
        // behind.
        list.push_back(&Pool[39]);
        expected.push_back(&Pool[39]);
        EXPECT_EQ(Items(list), expected) << "and grows again after";
    }
}

TEST(PointerList, TakingLeavesANullInPlaceOfTheItem)
{
    PointerList<long> single;
    single.push_back(&Pool[0]);
    EXPECT_EQ(single.Take(0), &Pool[0]);
    EXPECT_TRUE(single.empty()) << "a single item taken leaves the list empty";

    PointerList<long> spilled;
    for (long* item : First(3))
        spilled.push_back(item);
    EXPECT_EQ(spilled.Take(1), &Pool[1]);
    // The slot stays, so the size is still 3 and the later item keeps its index. Code that walks a
    // spilled list after Take must expect null.
    EXPECT_EQ(Items(spilled), (std::vector<long*> {&Pool[0], nullptr, &Pool[2]}));
}

// A spilled list lives in one recycling-heap block, given back when it is cleared or destroyed.
TEST(PointerList, ASpilledListHoldsOneRecycledBlockUntilItIsCleared)
{
    if (!Heap::Recycles())
        GTEST_SKIP() << "the heap forwards every request in sanitizer builds";
    // Counts are compared with this starting value, since other code in the process may hold
    // blocks too.
    const std::size_t before = Heap::CurrentUsage().BlocksInUse;
    {
        PointerList<long> list;
        list.push_back(&Pool[0]);
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before) << "one item is kept in place";
        // Brings the list to 41 items. Each growth must free the block it replaces, or the count
        // would rise by more than one.
        for (long* item : First(40))
            list.push_back(item);
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1) << "one block, however often it grew";
        list.EraseIf([](long*) { return true; });
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1) << "emptied by erasing, it keeps its block";
        // Unlike erasing everything, clear gives the block back, so it is the call to use when the
        // memory should return.
        list.clear();
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before);
        list.push_back(&Pool[0]);
        // The second item no longer fits in place and takes a block again, which the destructor
        // must then return.
        list.push_back(&Pool[1]);
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1);
    }
    EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before) << "a destroyed list gives its block back";
}

} // namespace
