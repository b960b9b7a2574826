// Xvfb's -displayfd option makes the server choose a free display number and write it to a
// pipe once it accepts connections, which replaces both guessing free numbers and polling for
// the socket. The server is stopped by the pid we spawned, never by name.
#include "support/XvfbDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

// Present only in sanitizer builds.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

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

int Pin(dl_phdr_info* info, std::size_t, void*)
{
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
        (void)dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

} // namespace

void XvfbDisplay::KeepLibrariesLoaded()
{
    dl_iterate_phdr(Pin, nullptr);
}

DriverAllocationsIgnored::DriverAllocationsIgnored()
{
    if (__lsan_disable != nullptr)
        __lsan_disable();
}

DriverAllocationsIgnored::~DriverAllocationsIgnored()
{
    if (__lsan_enable != nullptr)
        __lsan_enable();
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& error, int width, int height)
{
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    if (pipe(fds) != 0) {
        error = std::string("pipe failed: ") + std::strerror(errno);
        return nullptr;
    }
    // The server gets the pipe as fd 3 and no other descriptor of ours: an inherited pipe (such
    // as a test framework's) would otherwise stay open for as long as the server runs.
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addclosefrom_np(&actions, 4);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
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

namespace {

std::unique_ptr<XvfbDisplay>& SharedDisplay()
{
    static std::unique_ptr<XvfbDisplay> shared;
    return shared;
}

} // namespace

XvfbDisplay* XvfbDisplay::Shared(std::string& error)
{
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        SharedDisplay() = Start(failure);
    }
    error = failure;
    return SharedDisplay().get();
}

void XvfbDisplay::StopShared()
{
    SharedDisplay().reset();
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

// D-Bus, which SDL starts with its video subsystem, keeps a read buffer it never frees; the
// sanitizer build would otherwise report it as a leak of every window test.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
