/*
 * Resolves handles through the owning scene; a null owner counts as dead.
 */
#include "engine/scene/ObjectHandle.h"

#include "engine/scene/Scene.h"

namespace Engine {

bool ObjectHandle::IsAlive() const { return Get() != nullptr; }

SceneObject* ObjectHandle::Get() const
{
    return Owner ? Owner->Get(*this) : nullptr;
}

} // namespace Engine
