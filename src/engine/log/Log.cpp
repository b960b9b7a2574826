/*
 * Sends log messages to stderr through spdlog, or to one Sink set by Redirect, after a check
 * against a minimum severity. It also remembers keys, so that callers can log something once. All
 * functions share one State, built on first use.
 */
#include "engine/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Engine::Log {

namespace {

// Mutex covers Redirected, OnceKeys and the writing itself; Minimum is atomic and read without it.
struct State {
    std::mutex Mutex;
    Sink* Redirected = nullptr;
    std::atomic<Severity> Minimum {Severity::Info};
    // std::less<> lets contains look up a string_view without building a string.
    std::set<std::string, std::less<>> OnceKeys;
    spdlog::logger Stderr {"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
};

// Never destroyed: objects torn down at exit may still log.
State& Shared()
{
    static State* const state = [] {
        auto* made = new State;
        // spdlog's own default level would drop debug messages that Enabled has let through.
        made->Stderr.set_level(spdlog::level::trace);
        return made;
    }();
    return *state;
}

spdlog::level::level_enum LevelOf(Severity severity)
{
    switch (severity) {
    case Severity::Debug: return spdlog::level::debug;
    case Severity::Info: return spdlog::level::info;
    case Severity::Warn: return spdlog::level::warn;
    case Severity::Error: return spdlog::level::err;
    }
    return spdlog::level::err;
}

} // namespace

std::string_view SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Debug: return "debug";
    case Severity::Info: return "info";
    case Severity::Warn: return "warning";
    case Severity::Error: return "error";
    }
    return "error";
}

// Relaxed order is enough, since no other data depends on this value.
void SetMinimumSeverity(Severity minimum) { Shared().Minimum.store(minimum, std::memory_order_relaxed); }

Severity MinimumSeverity() { return Shared().Minimum.load(std::memory_order_relaxed); }

bool Enabled(Severity severity) { return severity >= MinimumSeverity(); }

// Null goes back to stderr. Write holds the same lock while it calls a sink, so once this returns
// the previous sink is no longer in use.
Sink* Redirect(Sink* sink)
{
    State& state = Shared();
    std::lock_guard lock(state.Mutex);
    Sink* previous = state.Redirected;
    state.Redirected = sink;
    return previous;
}

void Write(Severity severity, std::string_view message)
{
    if (!Enabled(severity))
        return;
    State& state = Shared();
    std::lock_guard lock(state.Mutex);
    // Called with the mutex held, so a sink must not log or call Redirect itself.
    if (state.Redirected)
        state.Redirected->Write(severity, message);
    else
        state.Stderr.log(LevelOf(severity), message);
}

// Lookup and insertion share one lock, so of several threads with the same key exactly one gets
// true.
bool FirstTime(std::string_view key)
{
    State& state = Shared();
    std::lock_guard lock(state.Mutex);
    if (state.OnceKeys.contains(key))
        return false;
    state.OnceKeys.emplace(key);
    return true;
}

void ForgetOnceKeys()
{
    State& state = Shared();
    std::lock_guard lock(state.Mutex);
    state.OnceKeys.clear();
}

} // namespace Engine::Log
