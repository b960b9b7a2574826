/*
 * Runs PreferenceStore against real files in a scratch folder: a test writes a profile by hand or
 * lets a store flush one, opens a store on that path, and checks the load outcome, the values and
 * what is left on disk. Loading happens while a store is constructed, so reading back a save means
 * building another store on the same path. The text format is a header, typed key lines and a
 * closing end line.
 */
#include "engine/platform/PreferenceStore.h"

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::PreferenceLoad;
using Engine::PreferenceStore;
using VostremarTest::LogCapture;
using VostremarTest::ReadTextFile;
using VostremarTest::ScratchFolder;
using VostremarTest::WriteTextFile;

std::filesystem::path ProfilePath(const ScratchFolder& folder)
{
    return folder / "profile.prefs";
}

// A whole file as a flush writes it, with one integer and one float.
std::string WrittenProfile(const ScratchFolder& folder)
{
    // The file is read before the store goes out of scope, so the text is what the explicit Flush
    // wrote. Tests that cut this text lean on the integer line coming before the float line.
    PreferenceStore store(ProfilePath(folder));
    store.SetInt("Money", 250);
    store.SetFloat("TotalTime", 61.25f);
    EXPECT_TRUE(store.Flush());
    return ReadTextFile(ProfilePath(folder));
}

TEST(PreferenceStore, FirstLaunchGivesDefaultsAndWritesNothing)
{
    ScratchFolder folder;
    PreferenceStore store(ProfilePath(folder));
    EXPECT_EQ(store.LoadOutcome(), PreferenceLoad::FirstLaunch);
    EXPECT_EQ(store.GetInt("Money", 0), 0);
    // Fallbacks of 1 and -1 show that a missing key gives back the caller's value and not a fixed
    // zero.
    EXPECT_EQ(store.GetInt("MusicEnabled", 1), 1);
    EXPECT_EQ(store.GetInt("StartWeaponId", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 0.0f), 0.0f);
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_FALSE(std::filesystem::exists(ProfilePath(folder)));
}

TEST(PreferenceStore, EveryValueAndOddKeyRoundTrips)
{
    ScratchFolder folder;
    // Written raw, some of these keys would break a format of one entry per line: a line feed
    // would end the line early, and a key already spelled %41 would come back as A unless its
    // percent sign is encoded too.
    const std::vector<std::pair<std::string, int>> integers = {
        {"ShadowsEnabled", 0},       {"Money", 123456},
        {"lowest", std::numeric_limits<int>::min()}, {"highest", std::numeric_limits<int>::max()},
        {"with space = and %", -7},  {"line\nfeed\r\ttab", 3},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 42}, {"%41", 5},
    };
    // Values that show lost digits: 0.1 and 1/3 have no exact binary form, 1e-38 lies below the
    // smallest normal float (about 1.18e-38), and 3.4e38 is just under the largest.
    const std::vector<std::pair<std::string, float>> floats = {
        {"TotalTime", 0.1f}, {"tiny", 1e-38f}, {"huge", 3.4e38f}, {"negativeZero", -0.0f}, {"third", 1.0f / 3.0f},
    };
    {
        PreferenceStore store(ProfilePath(folder));
        for (const auto& [key, value] : integers)
            store.SetInt(key, value);
        for (const auto& [key, value] : floats)
            store.SetFloat(key, value);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore reopened(ProfilePath(folder));
    ASSERT_EQ(reopened.LoadOutcome(), PreferenceLoad::Loaded);
    // The fallback 99 is not among the saved values, so a lost key cannot pass as a match.
    for (const auto& [key, value] : integers)
        EXPECT_EQ(reopened.GetInt(key, 99), value) << "key " << key;
    for (const auto& [key, value] : floats) {
        const float read = reopened.GetFloat(key, 99.0f);
        // Compared exactly, not within a tolerance, since a save must give back the same float.
        EXPECT_EQ(read, value) << "key " << key;
        // -0.0 equals 0.0 in a comparison, so the sign has to be checked by itself.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << "key " << key;
    }
    EXPECT_FALSE(reopened.HasKey("A")) << "an encoded %41 must not decode twice";
}

TEST(PreferenceStore, UnknownKeysAreKeptAndWrittenBack)
{
    ScratchFolder folder;
    WriteTextFile(ProfilePath(folder),
                  "vostremar-preferences 1\nint FutureFeature = 9\nfloat FutureRate = 2.5\nint Money = 1\nend\n");
    {
        PreferenceStore store(ProfilePath(folder));
        ASSERT_EQ(store.LoadOutcome(), PreferenceLoad::Loaded);
        // Only Money is set. The two Future keys must travel from the load to the flush without
        // the caller naming them, each with its type.
        store.SetInt("Money", 2);
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore reopened(ProfilePath(folder));
    EXPECT_EQ(reopened.GetInt("FutureFeature", 0), 9);
    EXPECT_FLOAT_EQ(reopened.GetFloat("FutureRate", 0.0f), 2.5f);
    EXPECT_EQ(reopened.GetInt("Money", 0), 2);
}

TEST(PreferenceStore, EveryCutShortFileIsRefused)
{
    ScratchFolder folder;
    const std::string whole = WrittenProfile(folder);
    ASSERT_TRUE(Engine::ParsePreferences(whole).Ok);
    // The longest cut drops just the final line feed, so even a file whose end line lacks its line
    // feed counts as cut short. Length 0 covers the empty text.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Engine::ParsePreferences(whole.substr(0, length)).Ok) << "cut after " << length << " bytes";
}

TEST(PreferenceStore, AFileWithNothingReadableIsKeptAsideReportedOnceAndDefaultsUsed)
{
    struct Case {
        const char* Name;
        std::string Text;
    };
    // No case has a line that yields a value, which separates this outcome from Recovered. The
    // garbage needs its length of 16 because a plain C string would stop at the first zero byte.
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits. In the last case 12 is not taken: its
    // line has no end, and more digits may have followed.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"bad number", "vostremar-preferences 1\nint Money = 5x\nend\n"},
        {"integer out of range", "vostremar-preferences 1\nint Money = 4294967296\nend\n"},
        {"float not finite", "vostremar-preferences 1\nfloat TotalTime = nan\nend\n"},
        {"unknown type", "vostremar-preferences 1\nstring Name = x\nend\n"},
        {"broken key escape", "vostremar-preferences 1\nint Mo%4 = 1\nend\n"},
        {"cut inside the first line", "vostremar-preferences 1\nint Money = 12"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        ScratchFolder folder;
        WriteTextFile(ProfilePath(folder), testCase.Text);
        // Must exist before the store, which reports the bad file from its constructor.
        LogCapture log;
        PreferenceStore store(ProfilePath(folder));
        EXPECT_EQ(store.LoadOutcome(), PreferenceLoad::SetAside);
        EXPECT_EQ(store.GetInt("Money", 0), 0);
        EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 0.0f), 0.0f);
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find("line"), std::string::npos) << "the reason names the line";

        const auto aside = store.SetAsidePath();
        EXPECT_TRUE(aside.filename().string().starts_with("profile.corrupt-")) << aside;
        EXPECT_EQ(ReadTextFile(aside), testCase.Text);
        // Here the file is moved, not copied: nothing stays at the profile path until the flush
        // below writes a new one.
        EXPECT_FALSE(std::filesystem::exists(ProfilePath(folder)));

        store.SetInt("Money", 10);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(ReadTextFile(aside), testCase.Text) << "a flush must not touch the kept file";
        EXPECT_EQ(PreferenceStore(ProfilePath(folder)).GetInt("Money", 0), 10);
    }
}

TEST(PreferenceStore, ADamagedFileKeepsEveryReadableKeyAndACopyAside)
{
    ScratchFolder source;
    const std::string whole = WrittenProfile(source); // Money 250, TotalTime 61.25
    struct Case {
        const char* Name;
        std::string Text;
        int Money;       // 0: lost with the damage
        float TotalTime; // 0: lost with the damage
    };
    // With the value written as 61.25, cutting nine bytes leaves "TotalTime = 6" without a line
    // end; that stump must be dropped, not read as 6. Of two Money lines the first wins, giving 1,
    // and a Money line after end is ignored, so 250 stays and not 3.
    const std::vector<Case> cases = {
        {"truncated at a line end", whole.substr(0, whole.find("end\n")), 250, 61.25f},
        {"truncated inside a line", whole.substr(0, whole.size() - 9), 250, 0.0f},
        {"no header", "int Money = 5\nend\n", 5, 0.0f},
        {"one bad value", "vostremar-preferences 1\nint Money = 5x\nfloat TotalTime = 2.5\nend\n", 0, 2.5f},
        {"one value out of range", "vostremar-preferences 1\nint Money = 4294967296\nfloat TotalTime = 2.5\nend\n", 0, 2.5f},
        {"key twice", "vostremar-preferences 1\nint Money = 1\nint Money = 2\nend\n", 1, 0.0f},
        {"text after end", whole + "int Money = 3\n", 250, 61.25f},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        ScratchFolder folder;
        WriteTextFile(ProfilePath(folder), testCase.Text);
        LogCapture log;
        PreferenceStore store(ProfilePath(folder));
        EXPECT_EQ(store.LoadOutcome(), PreferenceLoad::Recovered);
        EXPECT_EQ(store.GetInt("Money", 0), testCase.Money);
        EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 0.0f), testCase.TotalTime);
        ASSERT_EQ(log.Problems().size(), 1u) << "one warning";
        EXPECT_NE(log.Problems()[0].find("line"), std::string::npos) << "the reason names the line";
        ASSERT_FALSE(store.SetAsidePath().empty());
        EXPECT_EQ(ReadTextFile(store.SetAsidePath()), testCase.Text) << "a copy of the damaged file is kept";
        EXPECT_EQ(ReadTextFile(ProfilePath(folder)), testCase.Text) << "the file stays until the next flush";

        // The flush writes the recovered values as a whole file, so the next start finds no damage
        // and answers Loaded.
        ASSERT_TRUE(store.Flush());
        const PreferenceStore reopened(ProfilePath(folder));
        EXPECT_EQ(reopened.LoadOutcome(), PreferenceLoad::Loaded);
        EXPECT_EQ(reopened.GetInt("Money", 0), testCase.Money);
    }
}

TEST(PreferenceStore, CrLfLineEndsReadAsAWholeFile)
{
    ScratchFolder folder;
    // A carriage return left on its line would turn 1608 into a bad number. The first line also
    // shows that a # line may stand before the header.
    WriteTextFile(ProfilePath(folder), "# edited on Windows\r\nvostremar-preferences 1\r\nint Money = 1608\r\n"
                                       "float TotalTime = 2.5\r\nend\r\n");
    LogCapture log;
    PreferenceStore store(ProfilePath(folder));
    EXPECT_EQ(store.LoadOutcome(), PreferenceLoad::Loaded);
    EXPECT_EQ(store.GetInt("Money", 0), 1608);
    EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 0.0f), 2.5f);
    EXPECT_TRUE(log.Problems().empty());
}

TEST(PreferenceStore, UnreadablePathIsKeptAsideWithoutClobberingEarlierCopies)
{
    ScratchFolder folder;
    // A directory at the profile path exists but cannot be read as a file, so it must not pass for
    // a first launch. Setting it aside frees the path for the file written below.
    std::filesystem::create_directory(ProfilePath(folder));
    PreferenceStore first(ProfilePath(folder));
    EXPECT_EQ(first.LoadOutcome(), PreferenceLoad::SetAside);
    EXPECT_TRUE(std::filesystem::is_directory(first.SetAsidePath()));

    WriteTextFile(ProfilePath(folder), "garbage");
    PreferenceStore second(ProfilePath(folder));
    ASSERT_EQ(second.LoadOutcome(), PreferenceLoad::SetAside);
    EXPECT_NE(second.SetAsidePath(), first.SetAsidePath()) << "two bad files in one second both survive";
    EXPECT_EQ(ReadTextFile(second.SetAsidePath()), "garbage");
}

TEST(PreferenceStore, AValueOfTheOtherTypeIsConvertedAndAFloatForAnIntReportedOnce)
{
    ScratchFolder folder;
    // The float 1234.5 loses its fraction and reads as 1234; -3e20 is far below the int range and
    // is clamped to the smallest int, where a bare cast would be undefined.
    const std::string text = "vostremar-preferences 1\nfloat Money = 1234.5\nint TotalTime = 4\nfloat Kills = -3e20\nend\n";
    WriteTextFile(ProfilePath(folder), text);
    LogCapture log;
    PreferenceStore store(ProfilePath(folder));
    EXPECT_EQ(store.GetInt("Money", 7), 1234);
    // The second read must give the same value without a second log line.
    EXPECT_EQ(store.GetInt("Money", 7), 1234);
    EXPECT_EQ(store.GetInt("Kills", 7), std::numeric_limits<int>::min());
    EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 1.5f), 4.0f) << "an int read as a float is no fault";
    EXPECT_EQ(log.Problems().size(), 2u) << "one line per key, not per read";
    ASSERT_FALSE(store.SetAsidePath().empty());
    EXPECT_EQ(ReadTextFile(store.SetAsidePath()), text) << "one copy of the file as it was";

    store.SetInt("Money", 8);
    EXPECT_EQ(store.GetInt("Money", 7), 8) << "a write of the right type replaces the wrong one";
}

TEST(PreferenceStore, AFlushNeverWritesThroughALinkAndAStaleTemporaryFileGoesAtStart)
{
    ScratchFolder folder;
    const auto temporary = Engine::PreferenceTemporaryPath(ProfilePath(folder));
    WriteTextFile(folder / "victim", "keep me");
    WriteTextFile(temporary, "vostremar-preferences 1\nint Mon");
    {
        PreferenceStore store(ProfilePath(folder));
        EXPECT_FALSE(std::filesystem::exists(temporary)) << "a killed flush's leftover is removed";
        std::filesystem::create_symlink(folder / "victim", temporary); // planted after the start
        store.SetInt("Money", 5);
        // The link now holds the temporary name. Writing through it would overwrite victim, and
        // renaming it into place would make the profile a link, so the flush has to put a file of
        // its own there.
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadTextFile(folder / "victim"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(ProfilePath(folder)));
    EXPECT_EQ(PreferenceStore(ProfilePath(folder)).GetInt("Money", 0), 5);

    std::filesystem::create_symlink(folder / "victim", temporary);
    const PreferenceStore restarted(ProfilePath(folder));
    // symlink_status looks at the link itself. A plain exists follows it and would also say no for
    // a link left behind with its target gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    EXPECT_EQ(ReadTextFile(folder / "victim"), "keep me");
}

TEST(PreferenceStore, InterruptedSaveLeavesThePreviousFileIntact)
{
    ScratchFolder folder;
    const std::string previous = WrittenProfile(folder);

    // A crash during an earlier flush left a half-written temporary file behind.
    WriteTextFile(Engine::PreferenceTemporaryPath(ProfilePath(folder)), "vostremar-preferences 1\nint Mon");
    PreferenceStore store(ProfilePath(folder));
    EXPECT_FALSE(std::filesystem::exists(Engine::PreferenceTemporaryPath(ProfilePath(folder))));
    ASSERT_EQ(store.LoadOutcome(), PreferenceLoad::Loaded);
    EXPECT_EQ(store.GetInt("Money", 0), 250);

    // This flush fails before its rename: the temporary file cannot be created.
    std::filesystem::remove(Engine::PreferenceTemporaryPath(ProfilePath(folder)));
    // A directory under the temporary name blocks the flush from creating its file there, even for
    // root, whom permission bits would not stop.
    std::filesystem::create_directory(Engine::PreferenceTemporaryPath(ProfilePath(folder)));
    store.SetInt("Money", 999);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Problems().size(), 1u) << "a failing save says so once";
    }
    EXPECT_EQ(ReadTextFile(ProfilePath(folder)), previous);
    EXPECT_EQ(store.GetInt("Money", 0), 999) << "the unsaved value stays in memory";

    std::filesystem::remove(Engine::PreferenceTemporaryPath(ProfilePath(folder)));
    // Nothing is set again before this flush: the 999 from the failed saves is still pending and
    // gets written once the way is clear.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(ProfilePath(folder)).GetInt("Money", 0), 999);
    EXPECT_FALSE(std::filesystem::exists(Engine::PreferenceTemporaryPath(ProfilePath(folder))));
}

TEST(PreferenceStore, RefusedWritesChangeNothing)
{
    ScratchFolder folder;
    PreferenceStore store(ProfilePath(folder));
    store.SetFloat("TotalTime", 5.0f);
    LogCapture log;
    // The loader treats a nan line as damage, so a non-finite value that got stored would spoil
    // the next load.
    store.SetFloat("TotalTime", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("TotalTime", std::numeric_limits<float>::infinity());
    store.SetInt("", 1);
    EXPECT_FLOAT_EQ(store.GetFloat("TotalTime", 0.0f), 5.0f);
    EXPECT_FALSE(store.HasKey(""));
    EXPECT_EQ(log.Problems().size(), 3u);
}

TEST(PreferenceStore, FlushCreatesAMissingDataFolder)
{
    ScratchFolder folder;
    const auto nested = folder / "deep" / "vostremar" / "profile.prefs";
    PreferenceStore store(nested);
    store.SetInt("SessionsCount", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PreferenceStore(nested).GetInt("SessionsCount", 0), 1);
}

} // namespace
