#pragma once

#include "engine/core/Handle.h"

#include <cstdint>

namespace Engine {

class Scene;
class SceneObject;

// A slot of a scene's object table with the generation it had when the object was made.
using SceneObjectSlot = Handle<struct SceneObjectTag>;

// A handle to a scene object that can be tested for life after the object is destroyed.
struct ObjectHandle {
    Scene* Owner = nullptr;
    SceneObjectSlot Slot;

    [[nodiscard]] bool IsAlive() const;
    // The object, or nullptr when it was destroyed or the handle is null.
    [[nodiscard]] SceneObject* Get() const;
    // Index and generation in one number (for engine modules that keep opaque user data).
    [[nodiscard]] std::uint64_t Packed() const { return Slot.Packed(); }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

} // namespace Engine
