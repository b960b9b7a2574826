#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Canvas;
class Text;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The full-screen house spot of a rewarded advertisement in a window: shown exactly while the
// advertising service has a spot on screen, with its countdown and a close button. Closing
// after the countdown rewards; closing before it does not.
class AdSpotPanel final : public Engine::Component {
public:
    Engine::Canvas* Canvas = nullptr;
    Engine::Text* Countdown = nullptr;
    Engine::Button* CloseButton = nullptr;
    Engine::Text* CloseCaption = nullptr;

    // The close button: finishes a spot whose countdown is over, closes it early otherwise.
    void Close();

protected:
    void Update() override;
};

} // namespace Zelvorin::Vostremar
