// The scene never frees an object or a component in the middle of a frame: destruction
// requests wait for ProcessDestroys at the end of the frame, so raw pointers handed out during
// a frame (to systems, to routines, to the frame-step lists) stay valid until then. The
// frame-step lists are blanked on removal and compacted between frames.
//
// Most components of a horde (bodies, colliders, renderers, providers) have no frame step of
// their own. Rather than ask every component class to declare which steps it overrides, the
// base steps report themselves: the first time the scene calls a step that a component does
// not override, the component marks it unused and the scene drops it from that step's list.
// The order of the components that stay is untouched.
#include "engine/scene/Scene.h"

#include "engine/routines/Routines.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace Engine {

Scene::~Scene()
{
    for (std::uint32_t i = 0; i < _objects.SlotCount(); ++i)
        if (_objects.IsLive(i) && !_objects.At(i)->Parent())
            NotifyDestroy(*_objects.At(i));
    _byOrder.clear();
    _pendingStart.clear();
    for (std::uint32_t i = 0; i < _objects.SlotCount(); ++i)
        if (_objects.IsLive(i) && !_objects.At(i)->Parent())
            FreeTree(*_objects.At(i));
}

SceneObject& Scene::CreateObject(std::string_view name, SceneObject* parent)
{
    const SceneObjectSlot slot = _objects.Add(nullptr);
    std::unique_ptr<SceneObject>& owned = *_objects.Find(slot);
    if (_spareObjects.empty()) {
        owned = std::make_unique<SceneObject>(*this, slot, name);
        // Room to keep every live object once freed, taken now rather than when they go.
        if (_spareObjects.capacity() < _objects.LiveCount())
            _spareObjects.reserve(2 * static_cast<std::size_t>(_objects.LiveCount()));
    } else {
        owned = std::move(_spareObjects.back());
        _spareObjects.pop_back();
        owned->Renew(slot, name);
    }
    SceneObject& object = *owned;
    if (parent)
        object.SetParent(parent, false);
    _unborn.push_back(object.Handle());
    return object;
}

void Scene::Birth(SceneObject& root)
{
    if (root._born)
        return;
    root._born = true;
    if (root.ActiveInHierarchy())
        for (std::size_t i = 0; i < root._components.size(); ++i) {
            Component& component = *root._components[i];
            if (!component._awoken && root.ActiveInHierarchy())
                AwakeComponent(component);
        }
    for (std::size_t i = 0; i < root._children.size(); ++i)
        Birth(*root._children[i]);
}

void Scene::BirthPending()
{
    for (std::size_t i = 0; i < _unborn.size(); ++i) {
        SceneObject* object = Get(_unborn[i]);
        if (object && !object->_born && (!object->Parent() || object->Parent()->_born))
            Birth(*object);
    }
    _unborn.clear();
}

SceneObject& Scene::Instantiate(const Template& recipe, SceneObject* parent)
{
    assert(recipe && "instantiating an empty template");
    SceneObject& root = recipe.Build(*this, parent);
    Birth(root);
    return root;
}

void Scene::Destroy(ObjectHandle handle, float delaySeconds)
{
    SceneObject* object = Get(handle);
    if (!object || object->_destroyRequested)
        return;
    if (delaySeconds > 0.0f) {
        _delayed.push_back({handle, _runtime->GetTime().TimeSinceStartPrecise() + delaySeconds});
        return;
    }
    object->_destroyRequested = true;
    _destroyQueue.push_back(handle);
}

void Scene::ReserveObjects(std::size_t count)
{
    _objects.Reserve(static_cast<std::uint32_t>(count));
    _spareObjects.reserve(count);
    // An object is queued for destruction at most once, so the queue never outgrows the table;
    // the lists are only reserved, and their untouched pages cost no resident memory.
    _unborn.reserve(count);
    _destroyQueue.reserve(count);
    _spareDestroyList.reserve(count);
    _delayed.reserve(count);
}

void Scene::KeepAcrossLoads(SceneObject& object)
{
    if (object.Parent())
        object.SetParent(nullptr, true);
    object._kept = true;
}

SceneObject* Scene::FromPacked(std::uint64_t packed) const
{
    return Get({const_cast<Scene*>(this), SceneObjectSlot::FromPacked(packed)});
}

void Scene::OnComponentAttached(Component& component)
{
    SceneObject& object = component.Object();
    if (object._born && object.ActiveInHierarchy())
        AwakeComponent(component);
}

void Scene::AwakeComponent(Component& component)
{
    component._awoken = true;
    const int order = component.ExecutionOrder();
    StepLists& lists = _byOrder[order];
    const std::uint32_t listed = TakeListed(order);
    for (std::size_t step = 0; step < lists.size(); ++step) {
        _listed[listed].Index[step] = static_cast<std::uint32_t>(lists[step].size());
        lists[step].push_back(&component);
    }
    component._listed = listed;
    component.Awake();
    if (component._enabled && component.Object().ActiveInHierarchy() && !component._live && !component._destroyed) {
        component._live = true;
        component.OnEnable();
    }
    StartIfNeeded(component);
}

void Scene::StartIfNeeded(Component& component)
{
    if (component._started || component._startQueued || component._destroyed)
        return;
    component._startQueued = true;
    _pendingStart.push_back(&component);
}

void Scene::Activate(SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return;
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (!component._awoken)
            AwakeComponent(component);
        else
            EnableComponent(component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        Activate(*object._children[i]);
}

void Scene::Deactivate(SceneObject& object)
{
    for (Component* component : object._components)
        if (component->_live) {
            component->_live = false;
            component->OnDisable();
            _runtime->GetRoutines().StopAll(component);
        }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        Deactivate(*object._children[i]);
}

void Scene::EnableComponent(Component& component)
{
    if (!component._awoken || component._live || !component._enabled || component._destroyed ||
        !component.Object().ActiveInHierarchy())
        return;
    component._live = true;
    component.OnEnable();
    StartIfNeeded(component);
}

void Scene::DisableComponent(Component& component)
{
    if (!component._live)
        return;
    component._live = false;
    component.OnDisable();
}

void Scene::RunStarts()
{
    BirthPending();
    // The batch and the pending list trade places and keep their capacity (see ProcessDestroys).
    std::vector<Component*> starting = std::exchange(_spareStartList, {});
    starting.clear();
    starting.swap(_pendingStart);
    for (Component* component : starting) {
        if (!component || component->_destroyed || component->_started)
            continue;
        if (!component->_live) {
            _pendingStart.push_back(component); // starts when it is first enabled and active
            continue;
        }
        component->_startQueued = false;
        component->_started = true;
        component->Start();
    }
    starting.clear();
    _spareStartList = std::move(starting);
}

template <class Call>
void Scene::RunStep(std::size_t step, std::uint8_t unusedBit, Call call)
{
    for (auto& [order, lists] : _byOrder) {
        std::vector<Component*>& list = lists[step];
        // By index: a step may awake components (appending here) or destroy objects (blanking).
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* component = list[i];
            if (!component || !component->_started || !component->_live)
                continue;
            call(*component);
            // Only the base step sets the bit, and it does nothing else: the component is live.
            if (list[i] == component && (component->_unusedSteps & unusedBit) != 0) {
                list[i] = nullptr;
                _listsDirty = true;
                if (!InAnyList(*component, lists))
                    FreeListed(*component);
            }
        }
    }
}

void Scene::RunFixedUpdate() { RunStep(0, Component::FixedStepBit, [](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { RunStep(1, Component::UpdateStepBit, [](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { RunStep(2, Component::LateStepBit, [](Component& c) { c.LateUpdate(); }); }

std::array<std::size_t, 3> Scene::SteppedComponentCounts() const
{
    std::array<std::size_t, 3> counts {};
    for (const auto& [order, lists] : _byOrder)
        for (std::size_t step = 0; step < lists.size(); ++step)
            counts[step] += static_cast<std::size_t>(std::count_if(lists[step].begin(), lists[step].end(),
                                                                   [](const Component* c) { return c != nullptr; }));
    return counts;
}

void Scene::ProcessDestroys(double scaledTimeNow)
{
    for (std::size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].Due <= scaledTimeNow) {
            Destroy(_delayed[i].Handle);
            _delayed[i] = _delayed.back();
            _delayed.pop_back();
        } else {
            ++i;
        }
    }
    // The batch and the queue trade places and keep their capacity, so destroying allocates
    // nothing in steady state. The batch is a local (a destruction may come back in here).
    while (!_destroyQueue.empty()) {
        std::vector<ObjectHandle> batch = std::exchange(_spareDestroyList, {});
        batch.clear();
        batch.swap(_destroyQueue);
        for (ObjectHandle handle : batch)
            if (SceneObject* object = Get(handle))
                DestroyNow(*object);
        batch.clear();
        _spareDestroyList = std::move(batch);
    }
    if (_listsDirty)
        CompactLists();
}

void Scene::DestroyAllButKept()
{
    std::vector<ObjectHandle> roots;
    _objects.ForEach([&](SceneObjectSlot, const std::unique_ptr<SceneObject>& object) {
        if (!object->Parent() && !object->_kept)
            roots.push_back(object->Handle());
    });
    for (ObjectHandle handle : roots)
        if (SceneObject* object = Get(handle))
            DestroyNow(*object);
    // Destruction notifications may have asked for more; carry those out too.
    ProcessDestroys(-1.0);
    std::erase_if(_delayed, [this](const Delayed& d) { return !IsAlive(d.Handle); });
    // A new scene builds a different world: the old one's spare objects go back to the system.
    _spareObjects.clear();
    _spareObjects.shrink_to_fit();
}

void Scene::DestroyNow(SceneObject& object)
{
    NotifyDestroy(object);
    if (object.Parent())
        object.SetParent(nullptr, false);
    FreeTree(object);
}

void Scene::NotifyDestroy(SceneObject& object)
{
    object._destroyRequested = true;
    for (Component* component : object._components)
        if (component->_live) {
            component->_live = false;
            component->OnDisable();
        }
    for (Component* component : object._components) {
        if (component->_destroyed)
            continue;
        component->_destroyed = true;
        if (component->_awoken)
            component->OnDestroy();
        _runtime->GetRoutines().StopAll(component);
        Unlist(*component);
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        NotifyDestroy(*object._children[i]);
}

void Scene::FreeTree(SceneObject& object)
{
    // Freeing a child leaves this list alone: the child is taken out of the table, not reparented.
    for (std::size_t i = 0; i < object._children.size(); ++i)
        FreeTree(*object._children[i]);
    const ObjectHandle handle = object.Handle();
    object._children.clear();
    object._parent = nullptr;
    // The slot is freed first, so the handle is dead while the components are destroyed.
    std::unique_ptr<SceneObject> owned = std::move(*_objects.Find(handle.Slot));
    _objects.Remove(handle.Slot);
    owned->ReleaseComponents();
    _spareObjects.push_back(std::move(owned));
}

void Scene::Unlist(Component& component)
{
    if (component._listed != Component::NotListed) {
        const Listed& entry = _listed[component._listed];
        auto found = _byOrder.find(entry.Order);
        if (found != _byOrder.end())
            for (std::size_t step = 0; step < found->second.size(); ++step) {
                std::vector<Component*>& list = found->second[step];
                const std::size_t index = entry.Index[step];
                if (index < list.size() && list[index] == &component)
                    list[index] = nullptr;
            }
        FreeListed(component);
    }
    if (component._awoken)
        _listsDirty = true;
    if (component._startQueued)
        std::replace(_pendingStart.begin(), _pendingStart.end(), &component, static_cast<Component*>(nullptr));
}

std::uint32_t Scene::TakeListed(int order)
{
    std::uint32_t index;
    if (!_freeListed.empty()) {
        index = _freeListed.back();
        _freeListed.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_listed.size());
        _listed.emplace_back();
        _freeListed.reserve(_listed.capacity());
    }
    _listed[index] = {order, {}};
    return index;
}

void Scene::FreeListed(Component& component)
{
    _freeListed.push_back(component._listed);
    component._listed = Component::NotListed;
}

bool Scene::InAnyList(const Component& component, const StepLists& lists) const
{
    const Listed& entry = _listed[component._listed];
    for (std::size_t step = 0; step < lists.size(); ++step)
        if (entry.Index[step] < lists[step].size() && lists[step][entry.Index[step]] == &component)
            return true;
    return false;
}

void Scene::CompactLists()
{
    for (auto& [order, lists] : _byOrder)
        for (std::size_t step = 0; step < lists.size(); ++step) {
            std::vector<Component*>& list = lists[step];
            std::size_t write = 0;
            for (Component* component : list)
                if (component) {
                    _listed[component->_listed].Index[step] = static_cast<std::uint32_t>(write);
                    list[write++] = component;
                }
            list.resize(write);
        }
    std::erase(_pendingStart, nullptr);
    _listsDirty = false;
}

} // namespace Engine
