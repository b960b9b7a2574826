#pragma once

#include "engine/core/SlotPool.h"
#include "engine/scene/NameTable.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// The table of live scene objects and the lifecycle that drives their components.
class Scene {
public:
    explicit Scene(Runtime& runtime) : _runtime(&runtime) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] Runtime& GetRuntime() const { return *_runtime; }

    // Creates an object that is not yet alive: attach components and set their fields, then
    // Birth it (templates and scene builders do this for you).
    SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // Brings an object tree to life: every active component is awoken and enabled, in tree
    // order, and will start at the beginning of the next frame.
    void Birth(SceneObject& root);
    // Births every object created but not yet born (roots first, in creation order).
    void BirthPending();
    // Runs a template, under a parent if given, and births the tree it built.
    SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);

    // Destroys an object and its subtree at the end of this frame, or after `delaySeconds`
    // of scaled time. A destroyed or already requested object is left alone.
    void Destroy(ObjectHandle handle, float delaySeconds = 0.0f);
    void Destroy(SceneObject& object, float delaySeconds = 0.0f) { Destroy(object.Handle(), delaySeconds); }
    // Keeps a root object alive across scene loads.
    void KeepAcrossLoads(SceneObject& object);

    // Inline: every handle's life test comes here, thousands of times a frame.
    [[nodiscard]] SceneObject* Get(ObjectHandle handle) const
    {
        if (handle.Owner != this)
            return nullptr;
        const std::unique_ptr<SceneObject>* owned = _objects.Find(handle.Slot);
        return owned ? owned->get() : nullptr;
    }
    [[nodiscard]] bool IsAlive(ObjectHandle handle) const { return Get(handle) != nullptr; }
    [[nodiscard]] SceneObject* FromPacked(std::uint64_t packed) const;
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.LiveCount(); }
    // Makes room in the object table for this many objects, live and freed, and in the lists
    // of objects waiting to be born or destroyed, so a scene that stays below it never grows
    // them in a frame (a burst of deaths or spawns beyond the last one included).
    void ReserveObjects(std::size_t count);
    // Components the scene still calls in each frame step (fixed, update, late), for tests and
    // benchmarks: after a component's first frame its steps without an override are dropped.
    [[nodiscard]] std::array<std::size_t, 3> SteppedComponentCounts() const;
    // The names of the scene's objects (for tests).
    [[nodiscard]] const NameTable& Names() const { return _names; }
    // The first live component of type T on any object, or nullptr.
    template <class T>
    [[nodiscard]] T* FindFirst() const
    {
        for (std::uint32_t index = 0; index < _objects.SlotCount(); ++index)
            if (_objects.IsLive(index) && !_objects.At(index)->IsDestroyRequested())
                if (T* found = _objects.At(index)->GetComponent<T>())
                    return found;
        return nullptr;
    }

    // Frame loop steps (see Runtime::Frame for their order).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out the destruction requests that are due (deferred and delayed).
    void ProcessDestroys(double scaledTimeNow);
    // Destroys every object at once, except those kept across loads.
    void DestroyAllButKept();

    // Called by objects and components.
    void OnComponentAttached(Component& component);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

private:
    struct Delayed {
        ObjectHandle Handle;
        double Due = 0;
    };
    void AwakeComponent(Component& component);
    void StartIfNeeded(Component& component);
    void DestroyNow(SceneObject& object);
    void NotifyDestroy(SceneObject& object);
    void FreeTree(SceneObject& object);
    void Unlist(Component& component);
    void CompactLists();
    [[nodiscard]] std::uint32_t TakeListed(int order);
    void FreeListed(Component& component);
    template <class Call>
    void RunStep(std::size_t step, std::uint8_t unusedBit, Call call);

    friend class SceneObject;

    Runtime* _runtime;
    // Before the objects: they give their names back when they go.
    NameTable _names;
    SlotPool<std::unique_ptr<SceneObject>, SceneObjectSlot> _objects;
    std::vector<ObjectHandle> _unborn;
    // One list per frame step (fixed, update, late) for each execution order. A component joins
    // all three when it awakes and leaves a list for good once its step turns out not to be
    // overridden, so a frame walks only the components that have work in that step.
    using StepLists = std::array<std::vector<Component*>, Component::FrameStepCount>;
    [[nodiscard]] bool InAnyList(const Component& component, const StepLists& lists) const;
    std::map<int, StepLists> _byOrder;
    // Where each listed component sits: its order and its place in each of that order's lists.
    // A component holds an entry only while it is in a list, so a horde whose members leave
    // every list after their first frame keeps a handful of entries, not one per component.
    struct Listed {
        int Order = 0;
        std::array<std::uint32_t, Component::FrameStepCount> Index {};
    };
    std::vector<Listed> _listed;
    std::vector<std::uint32_t> _freeListed; // as large as _listed could need, so freeing never allocates
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _spareStartList; // capacity handed back and forth with _pendingStart
    // Freed objects, emptied, waiting to be made again (the last freed is made first).
    std::vector<std::unique_ptr<SceneObject>> _spareObjects;
    std::vector<ObjectHandle> _destroyQueue;
    std::vector<ObjectHandle> _spareDestroyList; // capacity handed back and forth with the queue
    std::vector<Delayed> _delayed;
    bool _listsDirty = false;
};

} // namespace Engine
