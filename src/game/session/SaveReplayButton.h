#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The lose screen's "Save replay": asks the game's replay library to write this session's
// recording into the data folder and says on the screen how it went (the file's name, or why
// it could not be written). A failed save can be tried again; a saved one is not made twice.
// Hidden where nothing is recorded (a replay being watched, a game without a library).
class SaveReplayButton final : public Engine::Component {
public:
    // Authoring: the button, the row that carries it (hidden when nothing can be saved) and
    // the line that tells the outcome.
    void Bind(Engine::Button* button, Engine::Widget* row, Engine::Text* message);

    // The button's action.
    void Save();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Button* _button = nullptr;
    Engine::Widget* _row = nullptr;
    Engine::Text* _message = nullptr;
    bool _pending = false;
};

} // namespace Zelvorin::Vostremar
