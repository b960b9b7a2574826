#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// Scene switching for the screens' buttons: each call replaces the current scene at the end
// of the frame.
class SceneController final : public Engine::Component {
public:
    void ExitToMainMenu();
    void StartGame();
    // The permanent-upgrade shop.
    void UpgradeModifiers();
};

} // namespace Zelvorin::Vostremar
