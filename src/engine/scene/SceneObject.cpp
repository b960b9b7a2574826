#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace Engine {

SceneObject::SceneObject(Scene& scene, ObjectHandle handle, std::string_view name)
    : _scene(&scene), _handle(handle), _name(name), _transform(*this)
{
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::FindChild(const std::string& name) const
{
    for (SceneObject* child : _children)
        if (child->_name == name)
            return child;
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose)
{
    if (parent == _parent || parent == this)
        return;
    for (const SceneObject* up = parent; up; up = up->_parent)
        assert(up != this && "an object cannot become its own descendant");
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const bool wasActive = _activeInHierarchy;
    if (_parent)
        std::erase(_parent->_children, this);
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
    _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
    for (SceneObject* child : _children)
        child->RefreshActiveInHierarchy();
}

void SceneObject::ReleaseComponents()
{
    // In attachment order, as the destructor of the list would.
    for (auto& component : _components)
        component.reset();
    _components.clear();
}

void SceneObject::Renew(ObjectHandle handle, std::string_view name)
{
    assert(_components.empty() && _children.empty() && !_parent && "a recycled object is released first");
    _handle = handle;
    _name.assign(name);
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
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(attached);
}

} // namespace Engine
