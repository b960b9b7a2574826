/*
 * Shows queued messages one after another by moving the colours of a text and its backing towards
 * shown or hidden targets. Show only queues; Step counts down the current message, fades it out,
 * and takes the next one once the text is transparent.
 */
#include "game/player/PlayerLevelUpInfo.h"

#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/FloatEpsilon.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

constexpr Engine::UiColor ShownBackground {0.0f, 0.0f, 0.0f, 0.5f};
constexpr Engine::UiColor HiddenBackground {0.0f, 0.0f, 0.0f, 0.0f};
constexpr Engine::UiColor ShownText {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::UiColor HiddenText {1.0f, 1.0f, 1.0f, 0.0f};

void FadeTowards(Engine::UiColor& colour, const Engine::UiColor& target, float rate, float dt)
{
    // At rate 8 and 0.05 seconds this closes 0.4 of the gap; the clamp prevents overshooting.
    colour += (target - colour) * std::clamp(dt * rate, 0.0f, 1.0f);
}

} // namespace

void PlayerLevelUpInfo::Show(const std::string& message) { _messagesQueue.push(message); }

void PlayerLevelUpInfo::Update() { Step(GetTime().UnscaledDeltaTime()); }

void PlayerLevelUpInfo::Step(float dt)
{
    if (!MessageBackground || !MessageText)
        return;
    if (_currentMessage) {
        _currentMessageDuration = std::max(_currentMessageDuration - dt, 0.0f);
        FadeTowards(MessageBackground->Color, ShownBackground, 8.0f, dt);
        FadeTowards(MessageText->Color, ShownText, 8.0f, dt);
        if (_currentMessageDuration <= FloatEpsilon::Smallest)
            _currentMessage.reset();
    } else {
        if (_messagesQueue.empty())
            FadeTowards(MessageBackground->Color, HiddenBackground, 8.0f, dt);
        FadeTowards(MessageText->Color, HiddenText, 16.0f, dt);
    }
    // Waiting for a transparent text means the words do not change in view. It also delays a new
    // message until the old one has faded.
    if (MessageText->Color.a < FloatEpsilon::Value && !_messagesQueue.empty()) {
        _currentMessage = std::move(_messagesQueue.front());
        _messagesQueue.pop();
        _currentMessageDuration = MessageDuration;
        MessageText->Value = *_currentMessage;
    }
}

} // namespace Zelvorin::Vostremar
