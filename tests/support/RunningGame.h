#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace VostremarTest {

// The game binary running as a child process, its stdout and stderr read through one pipe, so
// a test can wait for what the game says instead of sleeping a fixed time.
class RunningGame {
public:
    // Starts the binary with the arguments and extra environment entries ("NAME=value").
    RunningGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    // Kills a game still running and reaps it.
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Reads output until a line holds the text (true), the game ends or the time-out passes.
    [[nodiscard]] bool WaitForLine(const std::string& text, std::chrono::seconds timeout);
    // Sends SIGTERM, reads the rest of the output and returns the exit code (-1 when the game
    // did not end by itself within the time-out, or ended by a signal).
    [[nodiscard]] int Terminate(std::chrono::seconds timeout);
    // Everything the game has written so far.
    [[nodiscard]] const std::string& Output() const { return _output; }

private:
    // Reads what is there within the time left; false at end of output.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);
    int Reap(std::chrono::steady_clock::time_point deadline);

    int _pid = -1;
    int _pipe = -1;
    std::string _output;
};

} // namespace VostremarTest
