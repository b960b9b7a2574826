#pragma once

// The engine's log, and the ladder of what to do when something goes wrong.
//
// 1. Our own bug (a broken invariant): assert(condition && "what broke"). It stops Debug and
//    sanitizer builds on the spot; Release carries on, so the code after it must stay defined.
// 2. A bad call at an engine edge or a missing part at run time (stale handle, non-finite
//    value, an object the scene lacks): validate, log it (once, with WarnOnce/ErrorOnce when it
//    can repeat every frame) and degrade: return a null handle or do nothing. Never crash.
// 3. Bad content or configuration files: stop at start-up with file, line and field (the
//    foundation's ContentError); nothing is written before the content is whole.
// 4. Bad saved data: keep the file aside, log a warning, use defaults.
// 5. A missing device (display, sound card, GL version): one clear line; carry on where the
//    game can, exit non-zero where it cannot.
// Nothing throws inside the frame loop.
//
// Lines go to stderr (stdout belongs to the headless summary), or to a Sink while one is set.

#include <fmt/format.h>

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace Engine::Log {

enum class Severity : std::uint8_t { Debug, Info, Warn, Error };

// Its lower-case name as lines show it: "debug", "info", "warning", "error".
[[nodiscard]] std::string_view SeverityName(Severity severity);

// Receives the lines instead of stderr while it is set (tests read what was logged through it).
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(Severity severity, std::string_view message) = 0;
};

// Lines below minimum are dropped before they are formatted. The default is Info.
void SetMinimumSeverity(Severity minimum);
[[nodiscard]] Severity MinimumSeverity();
[[nodiscard]] bool Enabled(Severity severity);

// Sends every later line to sink (nullptr: back to stderr) and returns the sink it replaces.
// The caller keeps sink alive until it puts the previous one back.
Sink* Redirect(Sink* sink);

// Writes one finished line at severity, if severity is enabled. Safe from any thread.
void Write(Severity severity, std::string_view message);

// True the first time key is asked for in this process (until ForgetOnceKeys), false after.
[[nodiscard]] bool FirstTime(std::string_view key);
// Makes every key first-time again (a test that expects a once-only line starts clean).
void ForgetOnceKeys();

// A once-only flag owned by one object (a component, a store) whose report repeats per owner.
class Once {
public:
    // True on the first call, false on every later one.
    [[nodiscard]] bool First()
    {
        const bool first = !_done;
        _done = true;
        return first;
    }

private:
    bool _done = false;
};

namespace Detail {
template <class... Args>
void Format(Severity severity, fmt::format_string<Args...> format, Args&&... args)
{
    if (!Enabled(severity))
        return;
    fmt::memory_buffer line; // short lines stay in its inline storage
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    Write(severity, std::string_view(line.data(), line.size()));
}
} // namespace Detail

// "{}" and "{0}" formatting as fmt does; fmt::runtime(text) for a format chosen at run time.
template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Severity::Debug, format, std::forward<Args>(args)...);
}
template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Severity::Info, format, std::forward<Args>(args)...);
}
template <class... Args>
void Warn(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Severity::Warn, format, std::forward<Args>(args)...);
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Severity::Error, format, std::forward<Args>(args)...);
}

// Logs only the first time key is used in the process: for reports a frame loop would repeat.
template <class... Args>
void WarnOnce(std::string_view key, fmt::format_string<Args...> format, Args&&... args)
{
    if (FirstTime(key))
        Detail::Format(Severity::Warn, format, std::forward<Args>(args)...);
}
template <class... Args>
void ErrorOnce(std::string_view key, fmt::format_string<Args...> format, Args&&... args)
{
    if (FirstTime(key))
        Detail::Format(Severity::Error, format, std::forward<Args>(args)...);
}

// Logs only the first time for this owner's flag.
template <class... Args>
void WarnOnce(Once& once, fmt::format_string<Args...> format, Args&&... args)
{
    if (once.First())
        Detail::Format(Severity::Warn, format, std::forward<Args>(args)...);
}
template <class... Args>
void ErrorOnce(Once& once, fmt::format_string<Args...> format, Args&&... args)
{
    if (once.First())
        Detail::Format(Severity::Error, format, std::forward<Args>(args)...);
}

} // namespace Engine::Log
