#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LinkCheck {
    Valid,
    Empty,      // nothing to open; the caller writes its own message
    NotWebLink, // not an absolute http or https link with a host, or holds blanks or control bytes
};

enum class OpenLinkResult {
    Opened,       // the opener program was started (it may still fail to find a browser)
    EmptyLink,
    NotWebLink,
    LaunchFailed, // the opener program could not be started
};

// Accepts only "http://" or "https://" (any letter case) followed by a host, at most 2048 bytes,
// without blanks, control bytes or bytes above 0x7E: such a link cannot be mistaken for an
// option or a file by the opener.
[[nodiscard]] LinkCheck CheckWebLink(std::string_view url);

// Opens web links in the system browser by starting a program (xdg-open by default) with the
// link as its one argument, through posix_spawn and never through a shell. Never waits for it.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open");
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;
    ~LinkOpener();

    // Checks the link, then starts the program; a rejected or failed link is logged once here,
    // except an empty one, which is only reported by the result.
    [[nodiscard]] OpenLinkResult Open(std::string_view url);

    // Collects the exit of programs that have finished, so none lingers as a zombie; the app
    // calls it every frame. A program that ended in failure (no browser to hand the link to)
    // leaves its link for TakeUnopenedLinks.
    void ReapFinished();
    // Blocks until every started program has exited. For tests and shutdown, never in a frame.
    void WaitForAll();
    // The links whose opener has ended in failure since the last call, oldest first.
    [[nodiscard]] std::vector<std::string> TakeUnopenedLinks();
    // Programs started and not yet reaped.
    [[nodiscard]] std::size_t Running() const { return _children.size(); }

private:
    struct Child {
        int Pid = -1;
        std::string Link;
    };
    void Finished(const Child& child, int status);

    std::string _program;
    std::vector<Child> _children;
    std::vector<std::string> _unopened;
};

} // namespace Engine
