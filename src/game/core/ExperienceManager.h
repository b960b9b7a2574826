#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// The experience curve of a run. Registered for injection while it lives.
class ExperienceManager final : public Engine::Component {
public:
    // Experience needed to pass from `level` to `level` + 1 (levels counted from 0):
    // (max(level - 1, 0) * 10 + 50) * level + 100, held at the int range for absurd levels.
    [[nodiscard]] static int GetRequiredExperience(int level);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
