#pragma once

#include "engine/core/InlineVector.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/Component.h"

namespace Zelvorin {

// Gives its scene object an entity of the game world at creation and announces it once to
// the object's providers when the object starts.
class InjectEntity final : public Engine::Component {
public:
    // A subscriber: a function and the object it is called for (an object's providers). The
    // two together name the subscription.
    struct Listener {
        void (*Call)(void* context, Engine::Ecs::PackedEntity entity) = nullptr;
        void* Context = nullptr;
        friend bool operator==(const Listener&, const Listener&) = default;
    };

    // The object's entity; the null handle until the object is created.
    Engine::Ecs::PackedEntity Entity;

    // Subscribes to the announcement (a listener subscribed twice is told twice).
    void Subscribe(Listener listener);
    // Ends every subscription of this listener; one that is not subscribed changes nothing.
    void Unsubscribe(Listener listener);
    [[nodiscard]] std::size_t SubscriberCount() const { return _listeners.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // An enemy has two providers: their subscriptions fit in place, so no spawn allocates (an
    // object with more, the player's, keeps them on the recycling heap).
    Engine::InlineVector<Listener, 2> _listeners;
};

} // namespace Zelvorin
