#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <queue>
#include <string>

namespace Engine {
class Image;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The HUD's message line (weapon taken, upgrade levelled): messages queue up and are shown one
// at a time for MessageDuration seconds of real time, the text fading out before the next;
// the dark backing stays while more wait. Runs on real time, so it works while paused.
class PlayerLevelUpInfo final : public Engine::Component {
public:
    Engine::Widget* Message = nullptr; // the line's container; not changed by code
    Engine::Image* MessageBackground = nullptr;
    Engine::Text* MessageText = nullptr;
    float MessageDuration = 2.0f;

    // Queues a message; callable from any system or screen callback on the main thread.
    void Show(const std::string& message);
    // One frame of the line on dt seconds of real time.
    void Step(float unscaledDeltaSeconds);

    [[nodiscard]] const std::optional<std::string>& CurrentMessage() const { return _currentMessage; }
    [[nodiscard]] std::size_t QueuedCount() const { return _messagesQueue.size(); }

protected:
    void Update() override;

private:
    std::optional<std::string> _currentMessage;
    float _currentMessageDuration = 0.0f;
    std::queue<std::string> _messagesQueue;
};

} // namespace Zelvorin::Vostremar
