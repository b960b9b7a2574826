#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace VostremarTest {

// How a test starts the game binary (or another program, such as the installer).
struct GameLaunch {
    std::vector<std::string> Arguments {};
    // Changes to the test's own environment: "NAME=value" sets a variable, "NAME" alone removes it.
    std::vector<std::string> Environment {};
    // Apart: stdout and stderr are read separately (a headless run's summary is alone on
    // stdout). Together: both in one stream, in the order the program wrote them.
    bool StreamsApart = false;
    // The program: a path, or a name looked up on PATH.
    std::string Program {VOSTREMAR_BINARY};
    // Where it runs; empty: the test's own working folder.
    std::filesystem::path WorkingFolder {};
};

// A program running as a child process, its output read through pipes while the test waits,
// so that a test waits for what the game says or does instead of sleeping a fixed time. The
// output is read whenever the test waits, so a chatty program never blocks on a full pipe.
class RunningGame {
public:
    explicit RunningGame(const GameLaunch& launch);
    // The game binary with these arguments and environment changes, both streams together.
    explicit RunningGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    // Kills a program still running and reaps it.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Reads output until the condition holds (true), or the time-out passes (false); checked
    // at least every 20 ms, and once more when the program has ended.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds timeout);
    // Reads output until a line in either stream holds the text (true), the output ends or the
    // time-out passes.
    [[nodiscard]] bool WaitForLine(const std::string& text, std::chrono::seconds timeout);
    // Waits for the program to end by itself and reads the rest of its output. The exit code,
    // or -1 when it did not end within the time-out (it is killed) or ended by a signal.
    [[nodiscard]] int Wait(std::chrono::seconds timeout);
    // Sends a signal (nothing once the program has been reaped).
    void Signal(int signal) const;
    // Sends SIGTERM and waits as Wait does.
    [[nodiscard]] int Terminate(std::chrono::seconds timeout);

    // What the program wrote to stdout so far (and to stderr, with the streams together).
    [[nodiscard]] const std::string& Output() const { return _output; }
    // What it wrote to stderr so far, with the streams apart; empty otherwise.
    [[nodiscard]] const std::string& Errors() const { return _errors; }
    // False when the program could not be started (the reason is in Errors()).
    [[nodiscard]] bool Started() const { return _pid > 0 || _reaped; }

private:
    // Reads what arrives within the time left; false once every stream has ended.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);
    bool Reap(std::chrono::steady_clock::time_point deadline);

    int _pid = -1;
    int _outPipe = -1;
    int _errPipe = -1;
    bool _reaped = false;
    int _exitCode = -1;
    std::string _output;
    std::string _errors;
};

// What a program that ran to its end said and returned.
struct GameOutcome {
    int ExitCode = -1;
    std::string Output; // stdout (and stderr, with the streams together)
    std::string Errors; // stderr, with the streams apart
};

// Runs the program to its end (killed after the time-out, giving -1).
[[nodiscard]] GameOutcome RunToEnd(const GameLaunch& launch, std::chrono::seconds timeout = std::chrono::seconds(600));

} // namespace VostremarTest
