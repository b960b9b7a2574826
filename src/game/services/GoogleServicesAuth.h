#pragma once

#include "engine/gameservices/GameServicesTypes.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine {
class GameServices;
}

namespace Zelvorin::Vostremar {

// Signs the player in to the game services: when the scene starts, sets the client up, waits
// one frame and signs in without prompting more than once. Registered for injection while it
// exists.
class GoogleServicesAuth final : public Engine::Component {
public:
    using Callback = std::function<void(Engine::SignInStatus status)>;

    bool Authenticated = false; // the last sign-in attempt succeeded
    bool Initialized = false;   // the client has been set up

    // Sets the client up once; later calls do nothing.
    void Initialize();
    // Signs in unless already signed in (then returns without calling back). `force` lets the
    // service prompt whenever needed, otherwise at most once. The callback runs on the main
    // thread between frames with the status.
    void Authenticate(bool force, Callback callback = {});

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Engine::GameServices* Services() const;
    Engine::Routine SignInAtStart();
};

} // namespace Zelvorin::Vostremar
