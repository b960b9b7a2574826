// The game executable's global allocator: malloc with a count per thread, so stress runs can
// report what the frame's own thread allocates (the services worker opens and writes its
// database on its own clock, which is not the frame's work). Linked into the executable only.
#include "app/AllocationCounter.h"

#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Each thread counts and traces its own allocations: no thread's heap use shows in another's.
thread_local std::int64_t t_allocations = 0;
thread_local bool t_trace = false;
// Set while a stack is written, so that whatever the writing allocates is not traced again.
thread_local bool t_tracing = false;

// The stack is written with backtrace_symbols_fd, which asks nothing of the heap.
void Trace(std::size_t size)
{
    if (t_tracing)
        return;
    t_tracing = true;
    void* frames[40];
    const int depth = backtrace(frames, 40);
    char line[64];
    const int length = std::snprintf(line, sizeof line, "allocation of %zu bytes:\n", size);
    if (length > 0)
        (void)!::write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
}

void Count(std::size_t size)
{
    ++t_allocations;
    if (t_trace) [[unlikely]]
        Trace(size);
}

void* Allocate(std::size_t size)
{
    Count(size);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
} // namespace

namespace Vostremar::App {
std::int64_t AllocationCount() { return t_allocations; }

void TraceAllocations(bool on)
{
    if (on) {
        // The first backtrace loads the unwinder, which allocates: done here, not in a frame.
        void* frame[1];
        (void)backtrace(frame, 1);
    }
    t_trace = on;
}
} // namespace Vostremar::App

void* operator new(std::size_t size) { return Allocate(size); }
// The non-throwing forms (std::stable_sort's buffer uses them) must come from the same heap as
// the deletes below, and count too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    Count(size);
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
