#pragma once

#include <memory>
#include <string>

namespace VostremarTest {

// A private X server for window tests: Xvfb on a display number it picks itself (so parallel
// test processes never collide), with DISPLAY pointed at it while it runs.
class XvfbDisplay {
public:
    // Starts Xvfb with one 24-bit screen of the size (1280x720 unless given); null (and the
    // reason in error) when it cannot.
    [[nodiscard]] static std::unique_ptr<XvfbDisplay> Start(std::string& error, int width = 1280, int height = 720);
    // One display for the whole test program, started on first use and stopped at exit.
    [[nodiscard]] static XvfbDisplay* Shared(std::string& error);
    // Stops the shared display early (for child processes that leave through _exit).
    static void StopShared();

    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Keeps every library loaded so far in memory until exit. Call it once a GL context exists:
    // the GL driver, unloaded when its window closes, leaves thread-local storage behind that
    // the leak checker of sanitizer builds crashes on when it scans threads at exit.
    static void KeepLibrariesLoaded();

    // The display name, such as ":57".
    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    XvfbDisplay() = default;

    int _pid = -1;
    std::string _name;
    std::string _previousDisplay;
    bool _hadDisplay = false;
};

// While one is alive, leak checks of sanitizer builds ignore what this thread allocates. Window
// tests hold one: the GL driver keeps some of its set-up for good, and it is unloaded before a
// leak report could name it in a suppression.
class DriverAllocationsIgnored {
public:
    DriverAllocationsIgnored();
    ~DriverAllocationsIgnored();
    DriverAllocationsIgnored(const DriverAllocationsIgnored&) = delete;
    DriverAllocationsIgnored& operator=(const DriverAllocationsIgnored&) = delete;
};

} // namespace VostremarTest
