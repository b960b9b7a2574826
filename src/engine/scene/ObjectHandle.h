#pragma once

#include <cstdint>

namespace Engine {

class Scene;
class SceneObject;

// A handle to a scene object that can be tested for life after the object is destroyed.
// A slot of the scene's object table with the generation it had when the handle was made.
struct ObjectHandle {
    Scene* Owner = nullptr;
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] bool IsAlive() const;
    // The object, or nullptr when it was destroyed or the handle is null.
    [[nodiscard]] SceneObject* Get() const;
    // Index and generation in one number (for engine modules that keep opaque user data).
    [[nodiscard]] std::uint64_t Packed() const { return (static_cast<std::uint64_t>(Generation) << 32) | Index; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

} // namespace Engine
