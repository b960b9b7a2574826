#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace Zelvorin::Vostremar {

// Follows a target: puts its own object at the target's world position when it starts and
// after every frame's per-frame work. A missing or destroyed target leaves it where it is.
class AltPositionConstraint final : public Engine::Component {
public:
    Engine::ObjectHandle _target;

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

} // namespace Zelvorin::Vostremar
