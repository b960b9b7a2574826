#pragma once

#include "engine/scene/ObjectHandle.h"

namespace Engine {

// A non-owning reference to a component (or any part) of a scene object that can be tested
// for life: it reaches the part only while its object lives.
template <class T>
struct Ref {
    ObjectHandle Object;
    T* Pointer = nullptr;

    [[nodiscard]] T* Get() const { return Object.IsAlive() ? Pointer : nullptr; }
    [[nodiscard]] bool IsAlive() const { return Pointer && Object.IsAlive(); }
    [[nodiscard]] bool IsNull() const { return Pointer == nullptr; }
    friend bool operator==(const Ref&, const Ref&) = default;
};

} // namespace Engine
