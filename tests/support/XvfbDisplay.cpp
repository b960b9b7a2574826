// Xvfb's -displayfd option makes the server choose a free display number and write it to a
// pipe once it accepts connections, which replaces both guessing free numbers and polling for
// the socket. The server is stopped by the pid we spawned, never by name.
#include "support/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace VostremarTest {

namespace {

constexpr int StartTimeoutMilliseconds = 15000;

// Reads the display number line from the pipe; empty when the server died or took too long.
std::string ReadDisplayNumber(int fd)
{
    std::string digits;
    pollfd waiter{fd, POLLIN, 0};
    while (poll(&waiter, 1, StartTimeoutMilliseconds) > 0) {
        char c = 0;
        if (read(fd, &c, 1) != 1)
            break;
        if (c == '\n')
            return digits;
        digits.push_back(c);
    }
    return {};
}

void StopProcess(int pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& error)
{
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe failed: ") + std::strerror(errno);
        return nullptr;
    }
    const std::string writeFd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", writeFd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        error = std::string("could not start Xvfb (is the xvfb package installed?): ") + std::strerror(spawned);
        return nullptr;
    }
    const std::string number = ReadDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        StopProcess(pid);
        error = "Xvfb started but never reported a display";
        return nullptr;
    }
    std::unique_ptr<XvfbDisplay> display(new XvfbDisplay());
    display->_pid = pid;
    display->_name = ":" + number;
    if (const char* previous = std::getenv("DISPLAY")) {
        display->_hadDisplay = true;
        display->_previousDisplay = previous;
    }
    setenv("DISPLAY", display->_name.c_str(), 1);
    return display;
}

XvfbDisplay* XvfbDisplay::Shared(std::string& error)
{
    static std::unique_ptr<XvfbDisplay> shared;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        shared = Start(failure);
    }
    error = failure;
    return shared.get();
}

XvfbDisplay::~XvfbDisplay()
{
    StopProcess(_pid);
    if (_hadDisplay)
        setenv("DISPLAY", _previousDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace VostremarTest
