/*
 * Checks that a crowd's contact pairs can be sorted into waves without changing the result of
 * relaxing them one by one. A CrowdSchedule is filled by Build, or by Begin and then Add for each
 * run, and is read back through WaveCount and ForEachRun. WavesOf flattens it into plain lists,
 * and ExpectSafeOrder holds those against the collected pairs. The last test relaxes the same jam
 * in collected order and in waves, and wants equal bits.
 */
#include "engine/physics/CrowdRelaxPairs.h"
#include "engine/physics/CrowdSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <span>
#include <vector>

namespace {

using Engine::CrowdSchedule;
using Pair = CrowdSchedule::Pair;

// A schedule's pairs wave after wave, and where each wave starts (one past the last at the end).
struct Waves {
    std::vector<Pair> Ordered;
    // Wave w covers the pairs from Starts[w] up to but not including Starts[w + 1], so {0, 3, 5}
    // means one wave of three pairs and one of two. The leading 0 stays alone when there are no
    // pairs.
    std::vector<std::uint32_t> Starts{0};
};

Waves WavesOf(const CrowdSchedule& schedule)
{
    Waves waves;
    for (std::size_t w = 0; w < schedule.WaveCount(); ++w) {
        // A wave may come in several runs, so each is appended and the wave's end is noted only
        // after the last of them.
        schedule.ForEachRun(w, [&](const Pair* pairs, std::uint32_t count) {
            waves.Ordered.insert(waves.Ordered.end(), pairs, pairs + count);
        });
        waves.Starts.push_back(static_cast<std::uint32_t>(waves.Ordered.size()));
    }
    return waves;
}

// What makes a wave order safe to relax in: the same pairs, no member twice in one wave, and
// every member meeting its own pairs in the order they were collected.
void ExpectSafeOrder(const std::vector<Pair>& collected, std::size_t entries, const CrowdSchedule& schedule)
{
    const Waves waves = WavesOf(schedule);
    const std::vector<Pair>& ordered = waves.Ordered;
    // A failure here leaves this helper only; the calling test goes on.
    ASSERT_EQ(ordered.size(), collected.size());
    // Sorted copies are compared so that order does not matter but a lost or doubled pair still
    // shows.
    std::vector<Pair> sortedCollected = collected;
    std::vector<Pair> sortedOrdered = ordered;
    std::sort(sortedCollected.begin(), sortedCollected.end());
    std::sort(sortedOrdered.begin(), sortedOrdered.end());
    EXPECT_EQ(sortedOrdered, sortedCollected) << "the same pairs";

    const auto& starts = waves.Starts;
    EXPECT_EQ(starts.front(), 0u);
    EXPECT_EQ(starts.back(), ordered.size());
    // Holds the last wave each entry was met in, which saves clearing it between waves. SIZE_MAX
    // means not met yet, as no wave has that number. Every index in a pair must be below entries.
    std::vector<std::size_t> seenInWave(entries, SIZE_MAX);
    for (std::size_t w = 0; w + 1 < starts.size(); ++w) {
        EXPECT_LT(starts[w], starts[w + 1]) << "wave " << w << " is empty";
        for (std::uint32_t p = starts[w]; p < starts[w + 1]; ++p) {
            for (const std::uint32_t entry : ordered[p]) {
                EXPECT_NE(seenInWave[entry], w) << "entry " << entry << " twice in wave " << w;
                seenInWave[entry] = w;
            }
        }
    }

    // Picks out one entry's pairs in list order. Two pairs that share a member give different
    // positions when swapped, while pairs of strangers do not affect each other, so this order is
    // the one that has to survive.
    const auto sequenceOf = [](const std::vector<Pair>& pairs, std::uint32_t entry) {
        std::vector<Pair> sequence;
        for (const Pair& pair : pairs)
            if (pair[0] == entry || pair[1] == entry)
                sequence.push_back(pair);
        return sequence;
    };
    for (std::uint32_t entry = 0; entry < entries; ++entry)
        EXPECT_EQ(sequenceOf(ordered, entry), sequenceOf(collected, entry)) << "entry " << entry;
}

// A pair goes one wave after the latest wave that either member is already in, or into the first
// if both are new. In the last case 3 was last in wave 2 and 4 in wave 0, so {3, 4} goes into wave
// 3.
TEST(CrowdSchedule, SortsPairsIntoWavesOfStrangers)
{
    struct Case {
        const char* Name;
        std::vector<Pair> Collected;
        std::vector<Pair> Ordered;
        std::vector<std::uint32_t> WaveStarts;
    };
    const Case cases[] = {
        {"no pairs", {}, {}, {0}},
        {"strangers all go in the first wave", {{0, 1}, {2, 3}, {4, 5}}, {{0, 1}, {2, 3}, {4, 5}}, {0, 3}},
        {"a chain goes one pair to a wave", {{0, 1}, {1, 2}, {2, 3}}, {{0, 1}, {1, 2}, {2, 3}}, {0, 1, 2, 3}},
        {"a star too", {{0, 1}, {0, 2}, {0, 3}}, {{0, 1}, {0, 2}, {0, 3}}, {0, 1, 2, 3}},
        {"a later stranger moves up to the first wave",
         {{0, 1}, {2, 3}, {1, 2}, {0, 3}, {4, 5}},
         {{0, 1}, {2, 3}, {4, 5}, {1, 2}, {0, 3}},
         {0, 3, 5}},
        {"or for its second member's", {{0, 1}, {1, 2}, {3, 2}}, {{0, 1}, {1, 2}, {3, 2}}, {0, 1, 2, 3}},
        {"a pair waits for the later of its members' waves",
         {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {3, 4}},
         {{0, 1}, {4, 5}, {1, 2}, {2, 3}, {3, 4}},
         {0, 2, 3, 4, 5}},
    };
    // One schedule serves all cases, so anything left over from an earlier Build would show in a
    // later one.
    CrowdSchedule schedule;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        schedule.Build(c.Collected, 6);
        EXPECT_EQ(WavesOf(schedule).Ordered, c.Ordered);
        EXPECT_EQ(WavesOf(schedule).Starts, c.WaveStarts);
        ExpectSafeOrder(c.Collected, 6, schedule);
    }
}

TEST(CrowdSchedule, KeepsEveryMembersOrderInALargeCrowdAndOnReuse)
{
    // Pairs of near neighbours along a line of entries, in a shuffled order, as a jam's grid
    // collects them (waves of many blocks each); then a smaller crowd on the same schedule,
    // whose buffers are reused.
    std::mt19937 random(7);
    CrowdSchedule schedule;
    // The large crowd comes first, so the small one is built over buffers that still hold more
    // than it needs.
    for (const std::uint32_t entries : {3000u, 40u}) {
        SCOPED_TRACE(entries);
        std::vector<Pair> collected;
        for (std::uint32_t i = 0; i < entries; ++i)
            for (std::uint32_t j = i + 1; j < std::min(entries, i + 6); ++j)
                if (random() % 3 != 0)
                    collected.push_back({i, j});
        std::shuffle(collected.begin(), collected.end(), random);
        schedule.Build(collected, entries);
        ExpectSafeOrder(collected, entries, schedule);
        // This asks for more than four pairs to a wave on average; one pair to a wave would be a
        // valid order too, but would gain nothing.
        EXPECT_LT(schedule.WaveCount(), collected.size() / 4) << "waves hold many pairs each";
    }
}

TEST(CrowdSchedule, PairsHandedOnInRunsGiveTheWavesOfAllAtOnce)
{
    // The collection hands its pairs on whenever its room fills: runs of any length, empty ones
    // included, must give the very waves one run of all of them gives.
    std::mt19937 random(3);
    std::vector<Pair> collected;
    for (std::uint32_t i = 0; i < 2000; ++i)
        for (std::uint32_t j = i + 1; j < std::min(2000u, i + 5); ++j)
            collected.push_back({i, j});
    std::shuffle(collected.begin(), collected.end(), random);
    CrowdSchedule whole;
    whole.Build(collected, 2000);
    const Waves expected = WavesOf(whole);
    // Starts[1] is the size of the first wave. Were it to fit in one block, the runs below would
    // not test how a wave carries on into the next.
    ASSERT_GT(expected.Starts[1], CrowdSchedule::BlockPairs) << "the first wave fills more than a block";

    for (const std::size_t longest : {std::size_t{1}, std::size_t{7}, std::size_t{CrowdSchedule::BlockPairs}, std::size_t{1000}}) {
        SCOPED_TRACE(longest);
        CrowdSchedule runs;
        runs.Begin(2000);
        std::size_t next = 0;
        while (next < collected.size()) {
            // Lengths run from 0 to longest, cut to what is left. A length of 0 hands on an empty
            // run and leaves next where it is; with longest at 1 that is about every second run.
            const std::size_t length = std::min(collected.size() - next, random() % (longest + 1));
            runs.Add(std::span<const Pair>(collected).subspan(next, length));
            next += length;
        }
        // The waves can be read straight after the last Add, with no closing call.
        const Waves got = WavesOf(runs);
        EXPECT_EQ(got.Ordered, expected.Ordered);
        EXPECT_EQ(got.Starts, expected.Starts);
    }
}

TEST(CrowdRelaxation, WavesLeaveTheVeryPositionsOfThePairByPairPass)
{
    // A jam packed far too tight, of the horde's sizes and masses, with kinematic members that
    // nothing moves and members on the very same point, relaxed by four passes both ways.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(-4.0f, 4.0f);
    const float radii[] = {0.4f, 0.6f, 0.45f};
    // These stand for masses of 1, 3 and 0.8, and 0 for a member that cannot be moved.
    const float inverseMasses[] = {1.0f, 1.0f / 3.0f, 1.25f, 0.0f};
    std::vector<Engine::CrowdGrid::Entry> entries(400);
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        Engine::CrowdGrid::Entry& entry = entries[i];
        // Entries 1, 51, 101 and so on take the very point of the entry before them. Both of such
        // a pair get an inverse mass of 1 below, so both are free to part.
        entry.Position = i % 50 == 1 ? entries[i - 1].Position : glm::vec2(coordinate(random), coordinate(random));
        entry.Radius = radii[random() % 3];
        entry.InverseMass = i % 50 <= 1 ? 1.0f : inverseMasses[random() % 4];
        entry.Member = i;
    }
    std::vector<Pair> collected;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        for (std::uint32_t j = i + 1; j < entries.size(); ++j) {
            const glm::vec2 offset = entries[j].Position - entries[i].Position;
            // Pairs with a gap of up to 0.12 are taken in as well, because pushes in one pass can
            // bring them into contact for a later one. Two members of radius 0.4 thus count up to
            // 0.92 between centres.
            const float reach = entries[i].Radius + entries[j].Radius + 0.12f;
            // Squares are compared to spare a root. A pair in which neither member can move is
            // left out, as it has nothing to relax.
            if (offset.x * offset.x + offset.y * offset.y < reach * reach
                && entries[i].InverseMass + entries[j].InverseMass > 0.0f)
                collected.push_back({i, j});
        }
    }
    std::shuffle(collected.begin(), collected.end(), random);
    CrowdSchedule schedule;
    schedule.Build(collected, entries.size());
    // With only a few waves the two orders would hardly differ, and the comparison would prove
    // little.
    ASSERT_GT(schedule.WaveCount(), 4u);

    std::vector<Engine::CrowdGrid::Entry> inOrder = entries;
    std::vector<Engine::CrowdGrid::Entry> inWaves = entries;
    // Each pass starts from the positions the last one left, so a difference in one pass is
    // carried into the next.
    for (int pass = 0; pass < 4; ++pass) {
        Engine::RelaxPairsInOrder(inOrder, collected);
        Engine::RelaxPairsInWaves(inWaves, schedule);
    }
    int moved = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing bits is stricter than comparing floats, which would let 0.0 and -0.0 pass as
        // equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(inWaves[i].Position.x), std::bit_cast<std::uint32_t>(inOrder[i].Position.x));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(inWaves[i].Position.y), std::bit_cast<std::uint32_t>(inOrder[i].Position.y));
        moved += inOrder[i].Position != entries[i].Position ? 1 : 0;
        if (entries[i].InverseMass == 0.0f) {
            EXPECT_EQ(inOrder[i].Position, entries[i].Position) << "a kinematic member stands firm";
        }
    }
    // Guards against a match that means nothing: two relaxations that moved no one would agree as
    // well. About a quarter of the 400 members are kinematic, so the bound lies somewhat below the
    // number free to move.
    EXPECT_GT(moved, 250) << "the jam was pushed apart";
    EXPECT_NE(inOrder[1].Position, inOrder[0].Position) << "two members on one point part";
}

} // namespace
