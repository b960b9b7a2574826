#include "support/RunningGame.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace VostremarTest {

RunningGame::RunningGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    _pid = fork();
    if (_pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        for (const std::string& entry : environment)
            putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv {const_cast<char*>(VOSTREMAR_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VOSTREMAR_BINARY, argv.data());
        _exit(127);
    }
    close(fds[1]);
    _pipe = fds[0];
}

RunningGame::~RunningGame()
{
    if (_pid > 0) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    if (_pipe >= 0)
        close(_pipe);
}

bool RunningGame::ReadSome(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (_pipe < 0 || left.count() <= 0)
        return false;
    pollfd descriptor {_pipe, POLLIN, 0};
    if (poll(&descriptor, 1, static_cast<int>(left.count())) <= 0)
        return true; // nothing yet; the caller checks its deadline
    char buffer[512];
    const ssize_t count = read(_pipe, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    _output.append(buffer, static_cast<size_t>(count));
    return true;
}

bool RunningGame::WaitForLine(const std::string& text, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (_output.find(text) == std::string::npos) {
        if (!ReadSome(deadline) || std::chrono::steady_clock::now() >= deadline)
            return _output.find(text) != std::string::npos;
    }
    return true;
}

int RunningGame::Reap(std::chrono::steady_clock::time_point deadline)
{
    int status = 0;
    while (waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // polling the child, not timing the game
    }
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunningGame::Terminate(std::chrono::seconds timeout)
{
    if (_pid <= 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    kill(_pid, SIGTERM);
    while (ReadSome(deadline) && std::chrono::steady_clock::now() < deadline) {
    }
    return Reap(deadline);
}

} // namespace VostremarTest
