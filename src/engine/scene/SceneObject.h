#pragma once

#include "engine/core/PointerList.h"
#include "engine/core/RecyclingHeap.h"
#include "engine/scene/Component.h"
#include "engine/scene/NameTable.h"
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
// 96 bytes: a horde is four of these per enemy.
class SceneObject {
public:
    SceneObject(Scene& scene, SceneObjectSlot slot, std::string_view name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    // On the recycling heap, with the components.
    static void* operator new(std::size_t size) { return RecyclingHeap::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { RecyclingHeap::Free(memory, size); }

    // Valid while the object keeps this name.
    [[nodiscard]] const std::string& Name() const { return _name->first; }
    void SetName(std::string name);
    [[nodiscard]] ObjectHandle Handle() const { return {_scene, _slot}; }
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
    [[nodiscard]] std::span<SceneObject* const> Children() const { return _children.Span(); }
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
        for (Component* component : _components)
            if (auto* match = dynamic_cast<T*>(component))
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
        for (Component* component : _components)
            if (auto* match = dynamic_cast<T*>(component))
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
        for (Component* component : _components)
            if (auto* match = dynamic_cast<T*>(component))
                visit(*match);
        for (SceneObject* child : _children)
            child->ForEachComponentInChildren<T>(visit, includeInactive);
    }
    // The attached components, in attachment order (the object owns them).
    [[nodiscard]] std::span<Component* const> Components() const { return _components.Span(); }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    // The scene keeps the objects it frees and makes new ones from them. Release destroys the
    // components (as the destructor would); Renew makes the object a fresh one with a new slot
    // and name.
    void ReleaseComponents();
    void Renew(SceneObjectSlot slot, std::string_view name);
    void Rename(std::string_view name);

    // The pose and the flags first: a walk up the tree reads the parent beside the transform.
    Scene* _scene;
    SceneObject* _parent = nullptr;
    Transform _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _born = false;
    bool _destroyRequested = false;
    bool _kept = false;
    // Interned in the scene's name table; the handle is the scene and this slot.
    const NameTable::Entry* _name;
    SceneObjectSlot _slot;
    // Most objects have one child or one component, kept in place; longer lists go to the
    // recycling heap, so an object made again for another role grows them without asking the
    // system allocator.
    PointerList<SceneObject> _children;
    PointerList<Component> _components;
};

} // namespace Engine
