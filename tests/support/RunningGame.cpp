/*
 * Runs a program as a child process and collects its output through pipes. The constructor forks
 * and execs; after that nothing is read in the background, so output moves only while a caller
 * waits. WaitUntil and Wait both loop over ReadSome, which drains the pipes into the two strings,
 * and then call Reap for the exit status. The process id and the reaped flag are shared state:
 * once the child is reaped the id is -1, so later signals and the destructor leave it alone.
 */
#include "support/RunningGame.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace VostremarTest {

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with the launch's changes: "NAME=value" replaces or adds, "NAME" removes.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry)
        entries.emplace_back(*entry);
    for (const std::string& change : changes) {
        // The '=' belongs to the prefix, so "HOME" becomes "HOME=" and removes that variable
        // without touching one such as "HOMEPAGE=x".
        const std::string prefix = change.substr(0, change.find('=')) + "=";
        std::erase_if(entries, [&prefix](const std::string& entry) { return entry.starts_with(prefix); });
        if (change.find('=') != std::string::npos)
            entries.push_back(change);
    }
    return entries;
}

// The strings as the null-ended pointer array exec takes; the strings must outlive it.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Setting the descriptor to -1 makes a second call harmless; the system may have reused the old
// number by then.
void CloseIfOpen(int& descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

} // namespace

RunningGame::RunningGame(const GameLaunch& launch)
{
    // Everything the child needs is made before the fork: between fork and exec it only
    // rewires its descriptors.
    std::vector<std::string> arguments {launch.Program};
    arguments.insert(arguments.end(), launch.Arguments.begin(), launch.Arguments.end());
    std::vector<std::string> environment = ChildEnvironment(launch.Environment);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    const std::string folder = launch.WorkingFolder.string();
    const bool searchPath = launch.Program.find('/') == std::string::npos;

    std::array<int, 2> out {-1, -1};
    std::array<int, 2> err {-1, -1};
    // Close-on-exec drops the child's original pipe ends at exec, while the dup2 copies on stdout
    // and stderr do not inherit the flag and stay open.
    if (::pipe2(out.data(), O_CLOEXEC) != 0 || (launch.StreamsApart && ::pipe2(err.data(), O_CLOEXEC) != 0)) {
        for (int& descriptor : out)
            CloseIfOpen(descriptor);
        _errors = "cannot make the output pipes";
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(launch.StreamsApart ? err[1] : out[1], STDERR_FILENO);
        // _exit skips the exit handlers and stream buffers copied from the parent. The codes tell
        // the cases apart: 126 for the folder, 127 for a failed exec.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        // The name is looked up on this process's own PATH, not on the one in envp.
        if (searchPath)
            ::execvpe(argv[0], argv.data(), envp.data());
        else
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The parent must drop its write ends, or its reads would never meet the end of the stream
    // after the child exits.
    CloseIfOpen(out[1]);
    CloseIfOpen(err[1]);
    if (pid < 0) {
        CloseIfOpen(out[0]);
        CloseIfOpen(err[0]);
        _errors = "cannot start " + launch.Program;
        return;
    }
    _pid = pid;
    _outPipe = out[0];
    _errPipe = err[0];
}

RunningGame::RunningGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    : RunningGame(GameLaunch {.Arguments = arguments, .Environment = environment})
{
}

RunningGame::~RunningGame()
{
    if (_pid > 0) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    CloseIfOpen(_outPipe);
    CloseIfOpen(_errPipe);
}

// Makes one poll and at most one read per ready stream, so neither stream holds up the other. True
// means a stream is still open, even if nothing arrived; callers check the deadline themselves.
bool RunningGame::ReadSome(Clock::time_point deadline)
{
    std::array<pollfd, 2> streams {};
    nfds_t count = 0;
    for (int descriptor : {_outPipe, _errPipe})
        if (descriptor >= 0)
            streams[count++] = pollfd {descriptor, POLLIN, 0};
    if (count == 0)
        return false;
    // At most 20 ms at a time, so that a caller's condition is looked at often.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // With 5 s left this waits 20 ms, with 7 ms left 7 ms, and past the deadline 0, which polls
    // without blocking.
    const int wait = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 20));
    if (::poll(streams.data(), count, wait) <= 0)
        return true;
    for (nfds_t i = 0; i < count; ++i) {
        // A hang-up is reported here too, though only POLLIN was asked for; the read below then
        // returns 0 and closes the stream.
        if (streams[i].revents == 0)
            continue;
        // With the streams together _errPipe is -1, so everything goes to _output.
        int& descriptor = streams[i].fd == _outPipe ? _outPipe : _errPipe;
        std::string& text = &descriptor == &_outPipe ? _output : _errors;
        char buffer[4096];
        const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
        if (read > 0)
            text.append(buffer, static_cast<std::size_t>(read));
        else if (read == 0 || errno != EINTR)
            CloseIfOpen(descriptor);
    }
    return _outPipe >= 0 || _errPipe >= 0;
}

bool RunningGame::WaitUntil(const std::function<bool()>& condition, std::chrono::seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // The condition is tested before the clock, so output already collected counts even with a
    // zero time-out.
    while (!condition()) {
        if (Clock::now() >= deadline)
            return false;
        if (!ReadSome(deadline)) {
            // No more output: the program has ended, or is ending. One last look once it has.
            (void)Reap(deadline);
            return condition();
        }
    }
    return true;
}

bool RunningGame::WaitForLine(const std::string& text, std::chrono::seconds timeout)
{
    return WaitUntil([&] { return _output.find(text) != std::string::npos || _errors.find(text) != std::string::npos; },
                     timeout);
}

// Collects the exit status without blocking past the deadline. It asks at least once even when the
// deadline has passed, and a repeated call returns true from the flag.
bool RunningGame::Reap(Clock::time_point deadline)
{
    if (_reaped)
        return true;
    if (_pid <= 0)
        return false;
    int status = 0;
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // polling the child, not timing the game
    }
    // A reaped id may be given to another process, so it is forgotten at once; _reaped keeps
    // Started() true.
    _pid = -1;
    _reaped = true;
    _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

int RunningGame::Wait(std::chrono::seconds timeout)
{
    if (!Started())
        return -1;
    const auto deadline = Clock::now() + timeout;
    // Reading goes on until the streams end, since a child blocked on a full pipe could not exit.
    while (ReadSome(deadline) && Clock::now() < deadline) {
    }
    if (Reap(deadline))
        return _exitCode;
    // Still running at the time-out: it is stopped here rather than left behind.
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
    _pid = -1;
    _reaped = true;
    _exitCode = -1;
    return -1;
}

void RunningGame::Signal(int signal) const
{
    if (_pid > 0)
        ::kill(_pid, signal);
}

// A program that ignores SIGTERM is killed by Wait at the time-out and gives -1.
int RunningGame::Terminate(std::chrono::seconds timeout)
{
    Signal(SIGTERM);
    return Wait(timeout);
}

GameOutcome RunToEnd(const GameLaunch& launch, std::chrono::seconds timeout)
{
    RunningGame game(launch);
    GameOutcome outcome;
    outcome.ExitCode = game.Wait(timeout);
    outcome.Output = game.Output();
    outcome.Errors = game.Errors();
    return outcome;
}

} // namespace VostremarTest
