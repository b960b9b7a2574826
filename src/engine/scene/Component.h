#pragma once

#include "engine/core/RecyclingHeap.h"
#include "engine/routines/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>

namespace Engine {

class Runtime;
class Scene;
class SceneObject;
class Time;
class Transform;

// A behaviour attached to a scene object. The scene calls the notifications below:
//   Awake      once, when the object is created (all of a batch before any Start), or first
//              activated if it was created inactive;
//   OnEnable   after Awake and whenever the component or its object becomes enabled/active;
//   Start      once, at the beginning of the first frame in which it is enabled and active;
//   FixedUpdate, Update, LateUpdate  every frame (fixed step, per-frame, late) while enabled
//              and active and started;
//   OnDisable  when it becomes disabled or inactive, and before OnDestroy;
//   OnDestroy  once, when its object is destroyed (at the end of the frame of the request).
//
// The three frame steps cost nothing for a component that does not override them: the
// base step only tells the scene so, and the scene stops calling it. An override therefore
// never calls Component's own FixedUpdate, Update or LateUpdate.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Components live on the recycling heap: a horde's new members reuse the blocks of the
    // ones just destroyed instead of asking the system allocator every frame.
    static void* operator new(std::size_t size) { return RecyclingHeap::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { RecyclingHeap::Free(memory, size); }
    // Over-aligned components keep to the global heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept
    {
        ::operator delete(memory, size, alignment);
    }

    [[nodiscard]] SceneObject& Object() const { return *_object; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] Scene& GetScene() const;
    [[nodiscard]] Runtime& GetRuntime() const;
    [[nodiscard]] Time& GetTime() const;

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in its hierarchy, and past Awake.
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // Starts a timed routine owned by this component (stopped when the component goes).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Components with a lower order run their frame steps first (0 by default).
    [[nodiscard]] virtual int ExecutionOrder() const { return 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { _unusedSteps |= FixedStepBit; }
    virtual void Update() { _unusedSteps |= UpdateStepBit; }
    virtual void LateUpdate() { _unusedSteps |= LateStepBit; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    // The frame steps, as indices of the scene's step lists and as bits of _unusedSteps.
    static constexpr std::size_t FrameStepCount = 3;
    static constexpr std::uint8_t FixedStepBit = 1u << 0;
    static constexpr std::uint8_t UpdateStepBit = 1u << 1;
    static constexpr std::uint8_t LateStepBit = 1u << 2;

    static constexpr std::uint32_t NotListed = UINT32_MAX;

    // 24 bytes with the vtable: every component of a horde carries them.
    SceneObject* _object = nullptr;
    // Its entry in the scene's table of listed components (order and place in each step list)
    // while it is in a step list; most components leave every list after their first frame.
    std::uint32_t _listed = NotListed;
    // Read by every frame step's walk: whole bytes.
    bool _started = false;
    bool _live = false; // OnEnable has run and OnDisable has not
    std::uint8_t _unusedSteps = 0; // steps found not overridden (the scene stops calling them)
    bool _enabled : 1 = true;
    bool _awoken : 1 = false;
    bool _destroyed : 1 = false;
    bool _startQueued : 1 = false;
};

} // namespace Engine
