/*
 * Checks a table that shares one counted entry between equal texts and keeps unused entries for a
 * while. The tests acquire and release names, then compare entry addresses, use counts and table
 * size. Unused names may pile up to a fixed minimum or to the number in use, whichever is larger;
 * going past that drops them, while entries in use keep their address.
 */
#include "engine/scene/NameTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::NameTable;

TEST(NameTable, OneEntryPerTextCountedPerUseAndKeptWhenUnused)
{
    NameTable names;
    const NameTable::Entry& zombie = names.Acquire("Zombie");
    // Joined at run time, so the match has to come from the text and not from a shared literal.
    const NameTable::Entry& again = names.Acquire(std::string("Zom") + "bie");
    const NameTable::Entry& root = names.Acquire("Root");
    const NameTable::Entry& empty = names.Acquire("");
    EXPECT_EQ(&zombie, &again);
    EXPECT_NE(&zombie, &root);
    EXPECT_EQ(zombie.first, "Zombie");
    EXPECT_EQ(empty.first, "");
    EXPECT_EQ(zombie.second, 2u);
    EXPECT_EQ(names.Size(), 3u);

    names.Release(zombie);
    names.Release(zombie);
    EXPECT_EQ(names.Size(), 3u) << "an unused name is kept for the next object that takes it";
    // Root and the empty name are left; the empty text counts as a name like the others.
    EXPECT_EQ(names.InUse(), 2u);
    EXPECT_EQ(&names.Acquire("Zombie"), &zombie) << "and comes back as the same entry";
    EXPECT_EQ(names.InUse(), 3u);
}

// Objects named with a number in them ("Sound #17"), each made and freed in turn.
TEST(NameTable, NamesWithNumbersMadeAndFreedDoNotGrowItWithoutEnd)
{
    NameTable names;
    std::vector<const NameTable::Entry*> kept;
    for (int i = 0; i < 10; ++i)
        kept.push_back(&names.Acquire("kept " + std::to_string(i)));
    std::size_t largest = 0;
    // Makes 20 times the kept minimum of distinct names, so a table that never dropped any would
    // far exceed the bound below.
    for (int i = 0; i < 20 * static_cast<int>(NameTable::KeptUnusedMinimum); ++i) {
        names.Release(names.Acquire("Sound #" + std::to_string(i)));
        largest = std::max(largest, names.Size());
    }
    EXPECT_LE(largest, NameTable::KeptUnusedMinimum + kept.size() + 1);
    EXPECT_EQ(names.InUse(), kept.size());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(kept[i]->first, "kept " + std::to_string(i)) << "names in use outlive every drop";
        EXPECT_EQ(&names.Acquire("kept " + std::to_string(i)), kept[i]);
    }
}

// Many names in use at once: the unused ones are dropped only when they outnumber those.
TEST(NameTable, ManyNamesInUseKeepAsManyUnusedOnes)
{
    NameTable names;
    // Three times the minimum, so that the number in use sets the limit here.
    const int inUse = 3 * static_cast<int>(NameTable::KeptUnusedMinimum);
    for (int i = 0; i < inUse; ++i)
        (void)names.Acquire("live " + std::to_string(i));
    std::vector<const NameTable::Entry*> gone;
    for (int i = 0; i < inUse; ++i)
        gone.push_back(&names.Acquire("gone " + std::to_string(i)));
    for (const NameTable::Entry* entry : gone)
        names.Release(*entry);
    EXPECT_EQ(names.Size(), static_cast<std::size_t>(2 * inUse)) << "as many unused as in use are kept";
    // Once released, it makes inUse + 1 unused names against inUse live ones, which tips the table
    // over its limit. The pointers in gone must not be read after this.
    names.Release(names.Acquire("one more"));
    EXPECT_EQ(names.Size(), static_cast<std::size_t>(inUse)) << "one more drops every unused name";
    EXPECT_EQ(names.InUse(), static_cast<std::size_t>(inUse));
}

} // namespace
