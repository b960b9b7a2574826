/*
 * Forwards a component's requests to its object's scene and to the runtime's routine scheduler,
 * using the component's own address as the routine owner.
 */
#include "engine/scene/Component.h"

#include "engine/routines/Routines.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Transform& Component::GetTransform() const { return _object->GetTransform(); }
Scene& Component::GetScene() const { return _object->GetScene(); }
Runtime& Component::GetRuntime() const { return _object->GetScene().GetRuntime(); }
Time& Component::GetTime() const { return GetRuntime().GetTime(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Without an object yet, only the flag changes; there is no scene to tell.
    if (!_object)
        return;
    if (enabled)
        GetScene().EnableComponent(*this);
    else
        GetScene().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return _live; }

RoutineId Component::StartRoutine(Routine routine)
{
    // The routine is dropped unstarted here, and 0 is an id no started routine gets.
    if (_destroyed || !_object)
        return 0;
    return GetRuntime().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { GetRuntime().GetRoutines().Stop(id); }

void Component::StopAllRoutines() { GetRuntime().GetRoutines().StopAll(this); }

} // namespace Engine
