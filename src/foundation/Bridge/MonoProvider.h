#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Zelvorin {

// A scene component whose references are filled when its object is authored (templates call
// Authoring::SetUp on the finished tree before it is born).
class AuthoredComponent : public Engine::Component {
public:
    // Fills the component's references from its object and the tree around it.
    virtual void OnAuthoring() {}
};

// Holds one reference, Value: the T found on the same scene object at authoring time.
template <class T>
class MonoProvider : public AuthoredComponent {
public:
    T* Value = nullptr;
    void OnAuthoring() override { Value = Object().template GetComponent<T>(); }
};

namespace Authoring {
// Runs the authoring set-up of every authored component of a tree (inactive parts included).
void SetUp(Engine::SceneObject& root);
} // namespace Authoring

} // namespace Zelvorin
