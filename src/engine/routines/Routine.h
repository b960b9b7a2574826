#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

class Routines;

// Identity of a started routine; 0 is none. Stays unique for the life of the scheduler.
using RoutineId = std::uint64_t;

// A timed routine written as a C++20 coroutine:
//
//   Routine Waves() { co_await WaitSeconds{2}; co_await NextFrame{}; ... }
//
// A Routine object owns its coroutine until it is handed to Routines::Start, which runs it
// at once up to its first wait. Awaiting a Routine from another routine starts it under the
// same owner and resumes the caller when it has finished.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routines* Scheduler = nullptr;
        RoutineId Id = 0;
        const void* Owner = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine from inside another one: start it, wait for its end.
    bool await_ready() const noexcept { return !_handle; }
    void await_suspend(std::coroutine_handle<promise_type> caller);
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Wait until the next frame's per-frame step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

// Wait until the end of this frame (after drawing).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

// Wait this many seconds of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
    float Seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

// Wait this many seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    float Seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

// Wait until another started routine has finished (or was stopped).
struct WaitRoutine {
    RoutineId Target = 0;
    bool await_ready() const noexcept { return Target == 0; }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}
};

} // namespace Engine
