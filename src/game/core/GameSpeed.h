#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// The engine time scale while nothing slows or pauses the game. One per process at a time:
// a second one switches itself off at creation and leaves the first as Instance.
class GameSpeed final : public Engine::Component {
public:
    // The live GameSpeed, or null (cleared when it is destroyed).
    static inline GameSpeed* Instance = nullptr;

    static constexpr float DefaultNormalTimeScale = 1.25f;
    float NormalTimeScale = DefaultNormalTimeScale;

    // True for a later copy that switched itself off at creation.
    [[nodiscard]] bool IsDuplicate() const { return _duplicate; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _duplicate = false;
};

} // namespace Zelvorin::Vostremar
