#pragma once

#include <functional>
#include <string>

namespace Engine {

class Scene;
class SceneObject;

// A recipe that builds a fresh object tree: it creates the objects, attaches components and
// sets their authored fields. Scene::Instantiate runs it and then brings the tree to life, so
// every component of the tree is set up before any of them is awoken.
struct Template {
    std::string Name;
    std::function<SceneObject&(Scene& scene, SceneObject* parent)> Build;

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(Build); }
};

} // namespace Engine
