// The profile on disk against a process killed in the middle of a save and a disk that is full.
#include "engine/platform/PreferenceStore.h"

#include "support/ScratchFolder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

namespace {

using Engine::PreferenceStore;
using VostremarTest::ReadTextFile;
using VostremarTest::ScratchFolder;

// Saves for ever: each save raises Money by one and writes Check = 7 x Money beside it, so a
// file that mixed two saves would show. Each finished save is told on the saved pipe.
[[noreturn]] void SaveInALoop(const std::filesystem::path& file, int saved)
{
    PreferenceStore store(file);
    for (int money = store.GetInt("Money", 0) + 1;; ++money) {
        store.SetInt("Money", money);
        store.SetInt("Check", 7 * money);
        store.SetFloat("TotalTime", static_cast<float>(money) * 0.5f);
        if (store.Flush()) {
            const char done = 1;
            (void)!::write(saved, &done, 1);
        }
    }
}

// True once the child has told of a finished save; waits as long as a loaded machine may need.
bool AwaitASave(int saved)
{
    pollfd told {saved, POLLIN, 0};
    return ::poll(&told, 1, 60'000) == 1;
}

TEST(ProfileDurability, AProcessKilledAtAnyMomentOfASaveLeavesTheOldOrTheNewProfile)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    std::mt19937 random(20261225);
    int lastMoney = 0;
    int advanced = 0;
    for (int round = 0; round < 300; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            SaveInALoop(file, saved[1]);
        }
        ::close(saved[1]);
        // Every other round lets a save finish first, so saves land however slow the machine is;
        // the others may kill a child before its first.
        const bool waited = round % 2 == 1;
        const bool told = !waited || AwaitASave(saved[0]);
        // Then kill it a random moment (up to 3 ms) later: at the open, the write, the sync or
        // the rename of some save.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 3000);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        ::close(saved[0]);
        ASSERT_TRUE(told) << "round " << round << ": the child finished no save in a minute";

        if (!std::filesystem::exists(file))
            continue; // killed before its first save ever finished
        const Engine::PreferenceParse parse = Engine::ParsePreferences(ReadTextFile(file));
        ASSERT_TRUE(parse.Ok) << "round " << round << ": " << parse.Error;
        const int money = std::get<std::int32_t>(parse.Values.at("Money"));
        ASSERT_EQ(std::get<std::int32_t>(parse.Values.at("Check")), 7 * money) << "round " << round;
        ASSERT_GE(money, lastMoney) << "round " << round << ": a total went backwards";
        advanced += money > lastMoney;
        lastMoney = money;
    }
    EXPECT_GT(advanced, 0) << "the children saved at all";
    const PreferenceStore reopened(file);
    EXPECT_EQ(reopened.LoadOutcome(), Engine::PreferenceLoad::Loaded);
    EXPECT_FALSE(std::filesystem::exists(Engine::PreferenceTemporaryPath(file)))
        << "the leftover of the last kill is gone at the next start";
}

TEST(ProfileDurability, OnAFullDiskASaveFailsWithOneLineAndThePreviousProfileStays)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    {
        PreferenceStore store(file);
        store.SetInt("Money", 250);
        ASSERT_TRUE(store.Flush());
    }
    const std::string previous = ReadTextFile(file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file-size limit stands in for a full disk: a write past it fails (EFBIG).
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit {static_cast<rlim_t>(previous.size()), static_cast<rlim_t>(previous.size())};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        VostremarTest::LogCapture log;
        PreferenceStore store(file);
        for (int i = 0; i < 50; ++i)
            store.SetInt("Extra" + std::to_string(i), i);
        store.SetInt("Money", 999);
        const bool first = store.Flush();
        const bool second = store.Flush();
        const bool lines = log.Problems().size() == 1;
        const bool goesOn = store.GetInt("Money", 0) == 999; // the values stay for a later save
        ::_exit(!first && !second ? (lines ? (goesOn ? 0 : 3) : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a save succeeded, 2: not exactly one line, 3: the values were lost";
    EXPECT_EQ(ReadTextFile(file), previous) << "the previous profile stays intact";
    EXPECT_FALSE(std::filesystem::exists(Engine::PreferenceTemporaryPath(file)));
    EXPECT_EQ(PreferenceStore(file).GetInt("Money", 0), 250);
}

} // namespace
