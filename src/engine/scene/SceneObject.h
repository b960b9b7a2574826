#pragma once

#include "engine/core/RecyclingHeap.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A named object of a scene: an active flag, a place in the object tree, a transform and the
// components attached to it. Made by Scene::CreateObject or a template; owned by the scene.
class SceneObject {
public:
    SceneObject(Scene& scene, ObjectHandle handle, std::string_view name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    // On the recycling heap, with the components.
    static void* operator new(std::size_t size) { return RecyclingHeap::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { RecyclingHeap::Free(memory, size); }

    [[nodiscard]] const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    [[nodiscard]] ObjectHandle Handle() const { return _handle; }
    [[nodiscard]] Scene& GetScene() const { return *_scene; }
    [[nodiscard]] Transform& GetTransform() { return _transform; }
    [[nodiscard]] const Transform& GetTransform() const { return _transform; }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Activates or deactivates the object and its subtree (enable/disable notifications follow).
    void SetActive(bool active);
    [[nodiscard]] bool IsBorn() const { return _born; }
    [[nodiscard]] bool IsDestroyRequested() const { return _destroyRequested; }

    [[nodiscard]] SceneObject* Parent() const { return _parent; }
    [[nodiscard]] std::span<SceneObject* const> Children() const { return _children; }
    [[nodiscard]] SceneObject* Child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    // The first direct child with this name, or nullptr.
    [[nodiscard]] SceneObject* FindChild(const std::string& name) const;
    // Moves the object under a new parent (nullptr: a root), keeping its world pose if asked.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);

    // Attaches a new component. On a live, active object it is awoken and enabled at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    [[nodiscard]] T* GetComponent() const
    {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                return match;
        return nullptr;
    }
    // The first T on this object or its descendants (depth first).
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (T* own = GetComponent<T>())
            return own;
        for (SceneObject* child : _children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                out.push_back(match);
        for (SceneObject* child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }
    // Calls visit(T&) for every T on this object and its descendants (depth first), without
    // gathering them into a list first.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
            return;
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()))
                visit(*match);
        for (SceneObject* child : _children)
            child->ForEachComponentInChildren<T>(visit, includeInactive);
    }
    [[nodiscard]] std::span<const std::unique_ptr<Component>> Components() const { return _components; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // The scene keeps the objects it frees and makes new ones from them, so their name and
    // lists keep the room they had. Release destroys the components (as the destructor
    // would); Renew makes the object a fresh one with a new handle and name.
    void ReleaseComponents();
    void Renew(ObjectHandle handle, std::string_view name);

    Scene* _scene;
    ObjectHandle _handle;
    std::string _name;
    Transform _transform;
    SceneObject* _parent = nullptr;
    // On the recycling heap: an object made from a freed one of another kind (a model root
    // from an enemy's mount) grows its lists without asking the system allocator.
    std::vector<SceneObject*, RecyclingAllocator<SceneObject*>> _children;
    std::vector<std::unique_ptr<Component>, RecyclingAllocator<std::unique_ptr<Component>>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _born = false;
    bool _destroyRequested = false;
    bool _kept = false;
};

} // namespace Engine
