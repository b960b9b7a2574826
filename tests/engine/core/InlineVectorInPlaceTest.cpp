/*
 * Checks that InlineVector keeps its items in order inside the object and after spilling out of
 * it, and that clearing brings it back inside.
 */
#include "engine/core/InlineVector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::InlineVector;

std::vector<int> Contents(const InlineVector<int, 3>& list)
{
    return {list.begin(), list.end()};
}

TEST(InlineVectorInPlace, KeepsOrderInPlaceAndPastItsInlineCapacity)
{
    // With room for three, 3 just fits, 4 is the first to spill and 9 goes well past it.
    for (int count : {0, 1, 3, 4, 9}) {
        SCOPED_TRACE(count);
        InlineVector<int, 3> list;
        std::vector<int> expected;
        for (int i = 0; i < count; ++i) {
            list.push_back(i * 10);
            expected.push_back(i * 10);
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(Contents(list), expected);
        const InlineVector<int, 3> copy = list;
        EXPECT_EQ(Contents(copy), expected);
        EXPECT_NE(copy.begin(), list.begin()) << "a copy owns its own elements";
    }
}

TEST(InlineVectorInPlace, ClearedAfterSpillingItStartsAgainInPlace)
{
    InlineVector<int, 2> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(i);
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(7);
    list.push_back(8);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int> {7, 8}));
    // Proves where the items live: their address must fall within the bytes of the list object
    // itself, from its start to one past its end.
    EXPECT_GE(static_cast<const void*>(list.begin()), static_cast<const void*>(&list));
    EXPECT_LT(static_cast<const void*>(list.begin()), static_cast<const void*>(&list + 1)) << "back inside the list";
}

} // namespace
