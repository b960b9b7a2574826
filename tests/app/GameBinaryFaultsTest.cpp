// The game binary against what the system and the player's machine do to it: stop signals, a
// second game on the same data folder, a data folder that cannot be made, a run nobody answers,
// a machine without a sound card.
#include "engine/platform/DataFolderLock.h"
#include "support/ScratchFolder.h"
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using VostremarTest::ReadTextFile;
using VostremarTest::ScratchFolder;

// The binary running with its stdout and stderr kept apart, in files of the scratch folder
// (tests/support/RunningGame reads both through one pipe; here stdout must hold the summary alone).
class GameProcess {
public:
    // environment: extra "NAME=value" entries, or "NAME" alone to remove one.
    GameProcess(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {})
        : _out(folder / "stdout"), _err(folder / "stderr")
    {
        _pid = ::fork();
        if (_pid == 0) {
            const int out = ::open(_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            std::vector<char*> argv {const_cast<char*>(VOSTREMAR_BINARY)};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            for (const std::string& entry : environment) {
                const auto equals = entry.find('=');
                if (equals == std::string::npos)
                    ::unsetenv(entry.c_str());
                else
                    ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
            }
            ::execv(VOSTREMAR_BINARY, argv.data());
            ::_exit(127);
        }
    }
    ~GameProcess()
    {
        if (_pid > 0 && !_exited) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // Waits (up to a generous limit, for loaded machines) for the condition; false on time-out.
    template <class Condition>
    static bool WaitFor(Condition condition, std::chrono::seconds limit = std::chrono::seconds(120))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    void Signal(int signal) const { ::kill(_pid, signal); }

    // The exit code, or -1 when the game did not end by itself within the limit.
    int Wait()
    {
        int status = 0;
        const bool ended = WaitFor([&] { return ::waitpid(_pid, &status, WNOHANG) == _pid; });
        _exited = ended;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    [[nodiscard]] std::string Out() const { return ReadTextFile(_out); }
    [[nodiscard]] std::string Err() const { return ReadTextFile(_err); }

private:
    std::filesystem::path _out, _err;
    pid_t _pid = -1;
    bool _exited = false;
};

bool IsOneJsonLine(const std::string& text)
{
    return text.size() > 2 && text.front() == '{' && text.find('\n') == text.size() - 1 && text[text.size() - 2] == '}';
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(GameBinaryFaults, EveryHeadlessRunStopsCleanlyOnTermOrInt)
{
    struct Case {
        const char* Name;
        std::vector<std::string> Arguments;
        int Signal;
    };
    const std::vector<Case> cases = {
        {"an endless bot run", {"--headless", "--bot"}, SIGTERM},
        {"an endless run nobody plays", {"--headless"}, SIGINT},
        {"a stress run", {"--headless", "--stress", "3000", "--frames", "1000000"}, SIGTERM},
        {"a stress run", {"--headless", "--stress", "3000", "--frames", "1000000"}, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScratchFolder folder;
        std::vector<std::string> arguments = c.Arguments;
        arguments.insert(arguments.end(), {"--data-dir", (folder / "data").string()});
        GameProcess game(folder, arguments);
        // The lock is taken once the content is read, after the signal handlers are set.
        ASSERT_TRUE(GameProcess::WaitFor([&] { return std::filesystem::exists(folder / "data" / "vostremar.lock"); }));
        game.Signal(c.Signal);
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        EXPECT_TRUE(IsOneJsonLine(game.Out())) << "stdout holds the summary alone: " << game.Out();
    }
}

TEST(GameBinaryFaults, AHeadlessRunNobodyCanAnswerEndsAtTheOffer)
{
    ScratchFolder folder;
    GameProcess game(folder, {"--headless", "--seed", "4", "--data-dir", (folder / "data").string()});
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    EXPECT_EQ(Occurrences(game.Err(), "waits at the one-more-attempt offer"), 1u) << game.Err();
    EXPECT_TRUE(IsOneJsonLine(game.Out())) << game.Out();
    EXPECT_NE(game.Out().find("\"state\":\"OneMoreAttempt\""), std::string::npos) << game.Out();
}

TEST(GameBinaryFaults, ASecondGameOnTheSameDataFolderSaysSoAndExitsTwo)
{
    ScratchFolder folder;
    const auto data = folder / "data";
    const Engine::DataFolderLock first(data); // the game already running
    ASSERT_EQ(first.Result(), Engine::DataFolderLock::Outcome::Held);
    GameProcess game(folder, {"--headless", "--frames", "30", "--data-dir", data.string()});
    EXPECT_EQ(game.Wait(), 2);
    EXPECT_EQ(Occurrences(game.Err(), "another Vostremar is using the data folder"), 1u) << game.Err();
    EXPECT_EQ(game.Out(), "");
    EXPECT_FALSE(std::filesystem::exists(data / "profile.prefs")) << "the running game's profile is not touched";
}

TEST(GameBinaryFaults, ADataFolderThatCannotBeMadeIsSaidOnceAndTheRunGoesOn)
{
    ScratchFolder folder;
    VostremarTest::WriteTextFile(folder / "file", "in the way");
    GameProcess game(folder, {"--headless", "--frames", "60", "--data-dir", (folder / "file" / "data").string()});
    EXPECT_EQ(game.Wait(), 0) << game.Err();
    EXPECT_EQ(Occurrences(game.Err(), "Cannot create the data folder"), 1u) << game.Err();
    EXPECT_TRUE(IsOneJsonLine(game.Out())) << "log lines never reach stdout: " << game.Out();
}

TEST(GameBinaryFaults, WithoutASoundDeviceTheGameSaysSoOnceAndTheSoundLibrariesKeepQuiet)
{
    std::string error;
    auto display = VostremarTest::XvfbDisplay::Start(error);
    if (!display)
        GTEST_SKIP() << "no Xvfb: " << error;
    // OpenAL Soft made to use ALSA, and ALSA given a configuration with no usable device: the
    // same on every machine, with or without a sound card.
    struct Case {
        const char* Name;
        const char* AlsaConfiguration;
    };
    for (const Case& c : {Case{"an empty configuration", ""},
                          Case{"a broken configuration", "pcm.!default {\n    type nonexistent_plugin\n"}}) {
        SCOPED_TRACE(c.Name);
        ScratchFolder folder;
        VostremarTest::WriteTextFile(folder / "asound.conf", c.AlsaConfiguration);
        GameProcess game(folder, {"--frames", "30", "--data-dir", (folder / "data").string()},
                         {"ALSOFT_DRIVERS=alsa", "ALSA_CONFIG_PATH=" + (folder / "asound.conf").string(), "ALSOFT_CONF",
                          "ALSOFT_LOGLEVEL", "DISPLAY=" + display->Name()});
        ASSERT_EQ(game.Wait(), 0) << game.Err();
        const std::string err = game.Err();
        EXPECT_EQ(Occurrences(err, "running without sound"), 1u) << err;
        EXPECT_EQ(Occurrences(err, "ALSA lib"), 0u) << err;
        EXPECT_EQ(Occurrences(err, "AL lib"), 0u) << err;
    }
}

} // namespace
