#pragma once

#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace Zelvorin::Vostremar {

// Sets the engine's target frame rate when it is created.
class ApplicationFrameRate final : public Engine::Component {
public:
    int _targetFrameRate = 60;

protected:
    void Awake() override { GetTime().SetTargetFrameRate(_targetFrameRate); }
};

} // namespace Zelvorin::Vostremar
