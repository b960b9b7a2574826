// Routines are kept in one list, resumed in the order they were started. Stopping is always
// deferred to a sweep between resumes, so a routine may stop itself or its owner's other
// routines from inside its own body without destroying a running coroutine frame.
#include "engine/routines/Routines.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

namespace {
Routines& SchedulerOf(Routine::Handle handle) { return *handle.promise().Scheduler; }
} // namespace

// Awaiting a routine moves it into the scheduler, and the child has already run to its own first
// wait, or to its end, before this returns.
void Routine::await_suspend(std::coroutine_handle<promise_type> caller)
{
    SchedulerOf(caller).StartChild(caller, std::move(*this));
}

void NextFrame::await_suspend(Routine::Handle caller) const
{
    SchedulerOf(caller).Suspend(caller, Routines::WaitKind::Frame, 0, 0);
}
void EndOfFrame::await_suspend(Routine::Handle caller) const
{
    SchedulerOf(caller).Suspend(caller, Routines::WaitKind::EndOfFrame, 0, 0);
}
void WaitSeconds::await_suspend(Routine::Handle caller) const
{
    SchedulerOf(caller).Suspend(caller, Routines::WaitKind::ScaledUntil, Seconds, 0);
}
void WaitRealSeconds::await_suspend(Routine::Handle caller) const
{
    SchedulerOf(caller).Suspend(caller, Routines::WaitKind::RealUntil, Seconds, 0);
}
void WaitRoutine::await_suspend(Routine::Handle caller) const
{
    SchedulerOf(caller).Suspend(caller, Routines::WaitKind::Routine, 0, Target);
}

Routines::~Routines()
{
    for (auto& entry : _entries)
        if (entry.Handle)
            entry.Handle.destroy();
}

RoutineId Routines::Start(const void* owner, Routine routine)
{
    // From here the entry owns the coroutine frame, until Sweep or the destructor destroys it.
    Routine::Handle handle = routine.Release();
    if (!handle)
        return 0;
    Entry entry;
    entry.Handle = handle;
    entry.Id = ++_nextId;
    entry.Owner = owner;
    handle.promise().Scheduler = this;
    handle.promise().Id = entry.Id;
    handle.promise().Owner = owner;
    // Listed before the first resume, because an awaiter in the body finds its entry by the
    // promise's id. A body that ends without waiting may already be swept when the id is returned;
    // IsRunning then gives false.
    _entries.push_back(entry);
    const RoutineId id = entry.Id;
    Resume(*Find(id));
    return id;
}

RoutineId Routines::StartChild(Routine::Handle parent, Routine child)
{
    // The parent must be waiting before the child runs, so the child's id is worked out ahead:
    // with _nextId at 7, the parent waits on 8 and Start hands out 8.
    const RoutineId childId = _nextId + 1;
    Suspend(parent, WaitKind::Routine, 0, childId);
    const RoutineId started = Start(parent.promise().Owner, std::move(child));
    Entry* entry = Find(parent.promise().Id);
    // An empty child starts nothing and gives 0. No entry has id 0, so the parent's wait counts as
    // over at the next ResumeFrameWaits.
    if (entry && started != childId)
        entry->Target = started;
    return started;
}

void Routines::Suspend(Routine::Handle handle, WaitKind kind, double seconds, RoutineId target)
{
    Entry* entry = Find(handle.promise().Id);
    if (!entry)
        return;
    entry->Kind = kind;
    entry->Target = target;
    entry->SuspendedFrame = _time->FrameCount();
    // The deadline is fixed once, from a duration: 2.5 seconds asked for at 10.0 gives 12.5, and a
    // negative wait counts as 0.
    if (kind == WaitKind::ScaledUntil)
        entry->Until = _time->TimeSinceStartPrecise() + std::max(0.0, seconds);
    else if (kind == WaitKind::RealUntil)
        entry->Until = _time->RealtimeSinceStartPrecise() + std::max(0.0, seconds);
}

// Only marks the entry while a routine is being resumed; the outermost Resume sweeps it later. A
// child has its own entry, so stopping a parent by id leaves the child running, while StopAll
// takes both.
void Routines::Stop(RoutineId id)
{
    if (Entry* entry = Find(id))
        entry->Stopped = true;
    if (_resumeDepth == 0)
        Sweep();
}

void Routines::StopAll(const void* owner)
{
    for (auto& entry : _entries)
        if (entry.Owner == owner)
            entry.Stopped = true;
    if (_resumeDepth == 0)
        Sweep();
}

bool Routines::IsRunning(RoutineId id) const
{
    const Entry* entry = Find(id);
    return entry && !entry->Stopped && !entry->Done;
}

std::size_t Routines::Count() const
{
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const Entry& e) { return !e.Stopped && !e.Done; }));
}

Routines::Entry* Routines::Find(RoutineId id)
{
    auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.Id == id; });
    return found == _entries.end() ? nullptr : &*found;
}

const Routines::Entry* Routines::Find(RoutineId id) const
{
    auto found = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.Id == id; });
    return found == _entries.end() ? nullptr : &*found;
}

void Routines::Resume(Entry& entry)
{
    // The entry list may grow while the routine runs: keep only its id and handle.
    const RoutineId id = entry.Id;
    Routine::Handle handle = entry.Handle;
    entry.Running = true;
    ++_resumeDepth;
    handle.resume();
    --_resumeDepth;
    // Looked up again as the list may have moved. The frame still exists for done(), since nothing
    // is swept until the depth is back at 0.
    if (Entry* after = Find(id)) {
        after->Running = false;
        if (handle.done())
            after->Done = true;
    }
    if (_resumeDepth == 0)
        Sweep();
}

bool Routines::Ready(const Entry& entry) const
{
    if (entry.Stopped || entry.Done || entry.Running)
        return false;
    // Keeps a timed wait from ending in the frame it began: WaitSeconds of 0 asked for in frame 10
    // resumes in frame 11 at the earliest.
    const bool laterFrame = _time->FrameCount() > entry.SuspendedFrame;
    switch (entry.Kind) {
    case WaitKind::Frame:
        return laterFrame;
    case WaitKind::ScaledUntil:
        return laterFrame && _time->TimeSinceStartPrecise() >= entry.Until;
    case WaitKind::RealUntil:
        return laterFrame && _time->RealtimeSinceStartPrecise() >= entry.Until;
    case WaitKind::Routine:
        // No frame test here: the wait is over once the target is stopped, done or swept.
        return !IsRunning(entry.Target);
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

void Routines::ResumeFrameWaits()
{
    // Ids, not positions: resuming may start new routines and grow the list.
    std::vector<RoutineId> ready;
    for (const auto& entry : _entries)
        if (Ready(entry))
            ready.push_back(entry.Id);
    // Checked again because an earlier routine in this pass may have stopped this one. A routine
    // that becomes ready during the pass waits for the next call.
    for (RoutineId id : ready)
        if (Entry* entry = Find(id); entry && Ready(*entry))
            Resume(*entry);
}

void Routines::ResumeEndOfFrame()
{
    // Ids are gathered first, so a routine that waits for the end of frame again while being
    // resumed is left for the next call.
    std::vector<RoutineId> ready;
    for (const auto& entry : _entries)
        if (entry.Kind == WaitKind::EndOfFrame && !entry.Stopped && !entry.Done && !entry.Running)
            ready.push_back(entry.Id);
    for (RoutineId id : ready)
        if (Entry* entry = Find(id); entry && entry->Kind == WaitKind::EndOfFrame && !entry->Stopped && !entry->Done)
            Resume(*entry);
}

void Routines::Sweep()
{
    std::erase_if(_entries, [](Entry& entry) {
        if (!entry.Stopped && !entry.Done)
            return false;
        entry.Handle.destroy();
        return true;
    });
}

} // namespace Engine
