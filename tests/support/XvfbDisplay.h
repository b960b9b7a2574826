#pragma once

#include <memory>
#include <string>

namespace VostremarTest {

// A private X server for window tests: Xvfb on a display number it picks itself (so parallel
// test processes never collide), with DISPLAY pointed at it while it runs.
class XvfbDisplay {
public:
    // Starts Xvfb with one 1280x720x24 screen; null (and the reason in error) when it cannot.
    [[nodiscard]] static std::unique_ptr<XvfbDisplay> Start(std::string& error);
    // One display for the whole test program, started on first use and stopped at exit.
    [[nodiscard]] static XvfbDisplay* Shared(std::string& error);

    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // The display name, such as ":57".
    [[nodiscard]] const std::string& Name() const { return _name; }

private:
    XvfbDisplay() = default;

    int _pid = -1;
    std::string _name;
    std::string _previousDisplay;
    bool _hadDisplay = false;
};

} // namespace VostremarTest
