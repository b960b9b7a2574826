// The sign-in component of the services lives in the game scene's services part; the menu talks
// to the engine's services client directly so that the start screen works whether or not that
// part is present in the menu scene. Both sign in through the same client, so a player signed in
// here stays signed in for the run.
#include "game/menus/MenuServices.h"

#include "engine/gameservices/GameServices.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"

namespace Zelvorin::Vostremar {

bool ServicesCoreInitialized(const Engine::Runtime& runtime)
{
    const auto* services = runtime.GetService<Engine::GameServices>();
    return services && services->CoreState() == Engine::ServicesCoreState::Initialized;
}

void OpenServicesView(Engine::Runtime& runtime, Engine::ServicesView view)
{
    auto* services = runtime.GetService<Engine::GameServices>();
    if (!services)
        return;
    if (!services->IsSignedIn()) {
        services->SignIn(Engine::SignInMode::PromptAlways, [](Engine::SignInStatus status) {
            if (status == Engine::SignInStatus::Success)
                Engine::Log::Info("Google Play Services connection: {0}", Engine::SignInStatusName(status));
            else
                Engine::Log::Error("Google Play Services connection: {0}", Engine::SignInStatusName(status));
        });
    }
    services->ShowView(view);
}

} // namespace Zelvorin::Vostremar
