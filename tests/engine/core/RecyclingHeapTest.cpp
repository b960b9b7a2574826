/*
 * Checks the recycling heap on its own and then InlineVector as a user of it. The heap tests watch
 * addresses and usage counters to see that freed blocks are reused without new chunks. The list
 * tests follow items through copies, moves and erasure, and count blocks to find a leak or an
 * extra allocation. Where the heap does not recycle, the counter tests are skipped.
 */
#include "engine/core/InlineVector.h"
#include "engine/core/RecyclingHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

namespace Heap = Engine::RecyclingHeap;

TEST(RecyclingHeap, LiveBlocksAreDistinctAlignedAndAFreedBlockIsHandedOutAgain)
{
    // Sizes on both sides of a class boundary and of the largest class.
    for (const std::size_t size : {std::size_t {1}, std::size_t {16}, std::size_t {17}, std::size_t {200},
                                   Heap::MaximumBlockSize, Heap::MaximumBlockSize + 1}) {
        SCOPED_TRACE(size);
        std::vector<void*> live;
        std::set<void*> distinct;
        for (int i = 0; i < 40; ++i) { // more than one chunk of the smallest class
            void* block = Heap::Allocate(size);
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % Heap::BlockAlignment, 0u);
            // Writing every byte would also damage a neighbour if blocks overlapped.
            std::memset(block, 0xAB, size); // the whole block is writable
            live.push_back(block);
            distinct.insert(block);
        }
        EXPECT_EQ(distinct.size(), live.size()) << "no block is handed out twice while live";
        void* freed = live.back();
        live.pop_back();
        // Free is told the size as well, and it must be the one the block was allocated with.
        Heap::Free(freed, size);
        void* again = Heap::Allocate(size);
        // Larger blocks, and all blocks when recycling is off, carry no promise about which
        // address comes next.
        if (Heap::Recycles() && size <= Heap::MaximumBlockSize) {
            EXPECT_EQ(again, freed) << "the block freed last is reused first";
        }
        live.push_back(again);
        // The block allocated again is back in live, so each one is freed exactly once.
        for (void* block : live)
            Heap::Free(block, size);
    }
}

TEST(RecyclingHeap, ReuseTakesNothingMoreFromTheSystemAndCountsBlocksInUse)
{
    if (!Heap::Recycles())
        GTEST_SKIP() << "sanitizer builds forward every block to the global heap";
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i)
        blocks.push_back(Heap::Allocate(48));
    // Taken while all 100 blocks are live, so it marks the peak that the second round must not
    // exceed.
    const Heap::Usage full = Heap::CurrentUsage();
    for (void* block : blocks)
        Heap::Free(block, 48);
    EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, full.BlocksInUse - 100);
    // Bound by reference so that the new addresses replace the freed ones and the last loop frees
    // the right blocks.
    for (void*& block : blocks)
        block = Heap::Allocate(48);
    EXPECT_EQ(Heap::CurrentUsage().ChunkBytes, full.ChunkBytes) << "the second round lives in the first round's chunks";
    EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, full.BlocksInUse);
    for (void* block : blocks)
        Heap::Free(block, 48);
}

using Small = Engine::InlineVector<int, 2>;

std::vector<int> Items(const Small& list) { return {list.begin(), list.end()}; }

TEST(InlineVector, KeepsOrderAcrossTheMoveToTheHeapAndBackThroughCopiesMovesAndErasure)
{
    struct Case {
        std::vector<int> Pushed;
        int Erased; // the value taken out afterwards
        std::vector<int> Left;
    };
    // The list has room for two in place, so the cases cover empty, partly filled, full and
    // spilled lists.
    const Case cases[] = {
        {{}, 1, {}},
        {{1}, 1, {}},
        {{1, 2}, 3, {1, 2}},          // full in place, nothing matches
        {{1, 2, 3}, 2, {1, 3}},       // on the heap
        {{4, 1, 4, 2, 4}, 4, {1, 2}}, // every match goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Pushed));
        Small list;
        for (int value : c.Pushed)
            list.push_back(value);
        ASSERT_EQ(Items(list), c.Pushed);
        const Small copy = list;
        // Despite its name this is a second copy: list is not moved from, and the temporary is
        // built directly in moved. The real move comes at the end.
        Small moved = Small(list);
        EXPECT_EQ(Items(copy), c.Pushed);
        EXPECT_EQ(Items(moved), c.Pushed);
        list.EraseIf([&](int value) { return value == c.Erased; });
        EXPECT_EQ(Items(list), c.Left);
        EXPECT_EQ(Items(copy), c.Pushed) << "a copy owns its items";
        list.push_back(9); // still appends after erasure, in place or on the heap
        std::vector<int> expected = c.Left;
        expected.push_back(9);
        EXPECT_EQ(Items(list), expected);
        // The target already holds items, so the assignment must drop them before taking over the
        // new ones.
        moved = std::move(list);
        EXPECT_EQ(Items(moved), expected);
        EXPECT_TRUE(list.empty()) << "a moved-from list is left empty";
    }
}

// A list past its in-place room lives in one recycling-heap block, given back when it is
// emptied or destroyed; a move hands the block over without a new one.
TEST(InlineVector, ASpilledListHoldsOneRecycledBlockUntilItIsEmptied)
{
    if (!Heap::Recycles())
        GTEST_SKIP() << "the heap forwards every request in sanitizer builds";
    // A baseline, because blocks held elsewhere in the process are counted as well.
    const std::size_t before = Heap::CurrentUsage().BlocksInUse;
    {
        Small list;
        for (int value = 0; value < 40; ++value)
            list.push_back(value);
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1) << "one block, however often it grew";
        // The count must stay the same: a copy would add a second block while list still held the
        // first.
        Small moved = std::move(list);
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1);
        EXPECT_EQ(moved.size(), 40u);
        EXPECT_EQ(moved[39], 39);
        moved.clear();
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before);
        // Three items exceed the room for two, so construction from a braced list spills as well.
        // The end of the scope must return this block.
        const Small spilled = {1, 2, 3};
        EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before + 1);
    }
    EXPECT_EQ(Heap::CurrentUsage().BlocksInUse, before) << "a destroyed list gives its block back";
}

} // namespace
