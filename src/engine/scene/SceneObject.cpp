/*
 * Builds, renames, moves, switches and recycles the nodes of a scene's object tree. Moving an
 * object or changing its flag recomputes the effective active state down the subtree, and the
 * scene is told only when that state flipped for an object already born. Names are held in the
 * scene's name table, so an Acquire is balanced by a Release. Components are owned through raw
 * pointers: Attach takes them over, and ReleaseComponents must have emptied the list before Renew
 * reuses the object.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <type_traits>
#include <utility>

namespace Engine {

// The transform finds its object from its own address, so it must sit at a fixed offset.
static_assert(std::is_standard_layout_v<SceneObject>);

SceneObject::SceneObject(Scene& scene, SceneObjectSlot slot, std::string_view name)
    : _scene(&scene), _name(&scene._names.Acquire(name)), _slot(slot)
{
}

SceneObject::~SceneObject()
{
    ReleaseComponents();
    _scene->_names.Release(*_name);
}

void SceneObject::SetName(std::string name) { Rename(name); }

void SceneObject::Rename(std::string_view name)
{
    // The new name first: a name the object keeps is not dropped and made again.
    const NameTable::Entry& next = _scene->_names.Acquire(name);
    _scene->_names.Release(*_name);
    _name = &next;
}

SceneObject* SceneObject::FindChild(const std::string& name) const
{
    for (SceneObject* child : _children)
        if (child->Name() == name)
            return child;
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == _parent || parent == this)
        return;
    for (const SceneObject* up = parent; up; up = up->_parent)
        assert(up != this && "an object cannot become its own descendant");
    // Read before the parent changes, since both are derived through the parent chain. The world
    // scale is not preserved.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const bool wasActive = _activeInHierarchy;
    if (_parent)
        _parent->_children.EraseIf([this](const SceneObject* child) { return child == this; });
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    if (keepWorldPose)
        _transform.SetPositionAndRotation(position, rotation);
    RefreshActiveInHierarchy();
    if (!_born)
        return;
    if (!wasActive && _activeInHierarchy)
        _scene->Activate(*this);
    else if (wasActive && !_activeInHierarchy)
        _scene->Deactivate(*this);
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    // Under an inactive parent the effective state stays false whatever the own flag says, so
    // comparing before and after avoids a false notification.
    const bool wasActive = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    if (!_born || _destroyRequested)
        return;
    if (!wasActive && _activeInHierarchy)
        _scene->Activate(*this);
    else if (wasActive && !_activeInHierarchy)
        _scene->Deactivate(*this);
}

void SceneObject::RefreshActiveInHierarchy()
{
    // Reads the parent's cached flag, so a parent must be refreshed before its children.
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (SceneObject* child : _children)
        child->RefreshActiveInHierarchy();
}

void SceneObject::ReleaseComponents()
{
    // In attachment order; each is taken off the list before it goes, so the list never holds
    // a destroyed component.
    for (std::size_t i = 0; i < _components.size(); ++i)
        delete _components.Take(i);
    _components.clear();
}

void SceneObject::Renew(SceneObjectSlot slot, std::string_view name)
{
    assert(_components.empty() && _children.empty() && !_parent && "a recycled object is released first");
    _slot = slot;
    // The object still holds its former name here; Rename gives it back.
    Rename(name);
    _transform.Reset();
    _activeSelf = true;
    _activeInHierarchy = true;
    _born = false;
    _destroyRequested = false;
    _kept = false;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    component->_object = this;
    Component& attached = *component;
    // If push_back throws, the unique_ptr still owns the component and frees it.
    _components.push_back(&attached);
    component.release(); // the list owns it now
    _scene->OnComponentAttached(attached);
}

} // namespace Engine
