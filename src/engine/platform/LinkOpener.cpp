/*
 * Checks a web link, hands it to a separate opener program and later collects that program's exit.
 * Open records each started process in _children; ReapFinished polls them without blocking, and
 * WaitForAll blocks on them. Both pass an exit to Finished, which puts the link of a failed opener
 * into _unopened until TakeUnopenedLinks empties it. A launch failure is therefore known from Open
 * at once, an opener's own failure only after a reap.
 */
#include "engine/platform/LinkOpener.h"

#include "engine/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace Engine {

namespace {

constexpr std::size_t MaximumLinkBytes = 2048;

// Only text is folded, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // tolower is undefined for a negative char, hence the cast.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool IsPlainVisibleAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7F;
    });
}

// The view points into url. No scheme and nothing after the scheme both give an empty view, which
// the caller reads as no host.
std::string_view AfterScheme(std::string_view url)
{
    for (std::string_view scheme : {"https://", "http://"}) {
        if (StartsWithNoCase(url, scheme))
            return url.substr(scheme.size());
    }
    return {};
}

} // namespace

LinkCheck CheckWebLink(std::string_view url)
{
    if (url.empty())
        return LinkCheck::Empty;
    if (url.size() > MaximumLinkBytes || !IsPlainVisibleAscii(url))
        return LinkCheck::NotWebLink;
    const std::string_view rest = AfterScheme(url);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return host.empty() ? LinkCheck::NotWebLink : LinkCheck::Valid;
}

LinkOpener::LinkOpener(std::string program) : _program(std::move(program)) {}

LinkOpener::~LinkOpener()
{
    ReapFinished();
}

OpenLinkResult LinkOpener::Open(std::string_view url)
{
    ReapFinished();
    switch (CheckWebLink(url)) {
    case LinkCheck::Empty:
        return OpenLinkResult::EmptyLink;
    case LinkCheck::NotWebLink:
        Engine::Log::Error("Refusing to open a link that is not a plain http or https address");
        return OpenLinkResult::NotWebLink;
    case LinkCheck::Valid:
        break;
    }
    // argv needs writable, null-terminated text, which a string_view does not promise.
    std::string link(url);
    char* argv[] = {_program.data(), link.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    const int error = posix_spawnp(&child, _program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Engine::Log::Error("Cannot start {} to open a link: {}", _program, std::strerror(error));
        return OpenLinkResult::LaunchFailed;
    }
    _children.push_back({child, std::move(link)});
    return OpenLinkResult::Opened;
}

void LinkOpener::Finished(const Child& child, int status)
{
    // An opener killed by a signal has not exited normally and counts as failed too.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return;
    Engine::Log::Warn("{} could not open the link (no browser to hand it to?)", _program);
    _unopened.push_back(child.Link);
}

void LinkOpener::ReapFinished()
{
    // waitpid gives 0 while the program still runs, which keeps the entry. The pid means it ended
    // and is reported; -1 drops the entry without a report.
    std::erase_if(_children, [this](const Child& child) {
        int status = 0;
        const int reaped = waitpid(child.Pid, &status, WNOHANG);
        if (reaped == child.Pid)
            Finished(child, status);
        return reaped != 0;
    });
}

void LinkOpener::WaitForAll()
{
    for (const Child& child : _children) {
        int status = 0;
        int reaped = 0;
        // A signal can interrupt the wait, so EINTR tries again.
        while ((reaped = waitpid(child.Pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (reaped == child.Pid)
            Finished(child, status);
    }
    _children.clear();
}

std::vector<std::string> LinkOpener::TakeUnopenedLinks() { return std::exchange(_unopened, {}); }

} // namespace Engine
