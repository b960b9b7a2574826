/*
 * Checks a list whose entries each store their own index, so removal can go straight to the slot
 * and fill it with the last entry.
 */
#include "engine/core/PlacedList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    char Name = '?';
    // 99 is beyond any slot used here, so an unlisted entry points at nothing.
    std::size_t Place = 99;
};

std::size_t& PlaceOf(Entry& entry) { return entry.Place; }

std::string Names(const std::vector<Entry*>& list)
{
    std::string names;
    for (const Entry* entry : list)
        names += entry->Name;
    return names;
}

TEST(PlacedList, RemovalMovesTheLastEntryIntoTheGapAndKeepsEveryPlaceTrue)
{
    Entry a {'a'}, b {'b'}, c {'c'}, d {'d'}, stranger {'x'};
    std::vector<Entry*> list;
    for (Entry* entry : {&a, &b, &c, &d})
        Engine::PlacedList::Add(list, *entry, entry->Place);

    // d moves from slot 3 into b's slot 1, giving a, d, c, and its stored place must follow.
    Engine::PlacedList::Remove(list, b, PlaceOf);
    EXPECT_EQ(Names(list), "adc");
    Engine::PlacedList::Remove(list, stranger, PlaceOf);
    EXPECT_EQ(Names(list), "adc") << "an entry never listed changes nothing";
    Engine::PlacedList::Remove(list, b, PlaceOf);
    EXPECT_EQ(Names(list), "adc") << "nor does one removed before";

    // Slot 0 holds a, so trusting this place blindly would remove the wrong entry.
    c.Place = 0; // stale: found by a search instead
    Engine::PlacedList::Remove(list, c, PlaceOf);
    EXPECT_EQ(Names(list), "ad");
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i]->Place, i) << list[i]->Name;

    Engine::PlacedList::Remove(list, d, PlaceOf);
    Engine::PlacedList::Remove(list, a, PlaceOf);
    EXPECT_TRUE(list.empty());
}

} // namespace
