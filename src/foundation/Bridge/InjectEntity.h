#pragma once

#include "engine/ecs/Entity.h"
#include "engine/scene/Component.h"

#include <functional>
#include <utility>
#include <vector>

namespace Zelvorin {

// Gives its scene object an entity of the game world at creation and announces it once to
// the object's providers when the object starts.
class InjectEntity final : public Engine::Component {
public:
    using Listener = std::function<void(Engine::Ecs::PackedEntity)>;

    // The object's entity; the null handle until the object is created.
    Engine::Ecs::PackedEntity Entity;

    // Subscribes to the announcement; returns a token for Unsubscribe.
    int Subscribe(Listener listener);
    void Unsubscribe(int token);
    [[nodiscard]] std::size_t SubscriberCount() const { return _listeners.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextToken = 0;
};

} // namespace Zelvorin
