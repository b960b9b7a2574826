#pragma once

#include "engine/routines/Routine.h"

#include <vector>

namespace Engine {

class Time;

// Runs timed routines for the frame loop. Each routine has an owner (any object address); all
// routines of an owner are stopped together, and the scene stops them when the owner goes.
class Routines {
public:
    explicit Routines(const Time& time) : _time(&time) {}
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Starts a routine under an owner and runs it at once up to its first wait.
    RoutineId Start(const void* owner, Routine routine);
    // Stops one routine; stopping a finished or unknown routine does nothing.
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    [[nodiscard]] bool IsRunning(RoutineId id) const;
    [[nodiscard]] std::size_t Count() const;

    // Frame loop: resumes routines waiting for the next frame or for seconds that have passed.
    void ResumeFrameWaits();
    // Frame loop: resumes routines waiting for the end of this frame.
    void ResumeEndOfFrame();

    // Used by the awaiters.
    enum class WaitKind { Frame, EndOfFrame, ScaledUntil, RealUntil, Routine };
    void Suspend(Routine::Handle handle, WaitKind kind, double until, RoutineId target);
    RoutineId StartChild(Routine::Handle parent, Routine child);

private:
    struct Entry {
        Routine::Handle Handle;
        RoutineId Id = 0;
        const void* Owner = nullptr;
        WaitKind Kind = WaitKind::Frame;
        double Until = 0;
        RoutineId Target = 0;
        std::int64_t SuspendedFrame = 0;
        bool Running = false;
        bool Stopped = false;
        bool Done = false;
    };
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    void Resume(Entry& entry);
    bool Ready(const Entry& entry) const;
    void Sweep();

    const Time* _time;
    std::vector<Entry> _entries;
    RoutineId _nextId = 0;
    int _resumeDepth = 0;
};

} // namespace Engine
