#include "game/services/GoogleServicesAuth.h"

#include "engine/gameservices/GameServices.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"

#include <memory>

namespace Zelvorin::Vostremar {

Engine::GameServices* GoogleServicesAuth::Services() const { return GetRuntime().GetService<Engine::GameServices>(); }

void GoogleServicesAuth::Awake() { EcsInjector::AddInjection(this); }

void GoogleServicesAuth::OnDestroy() { EcsInjector::RemoveInjection(this); }

void GoogleServicesAuth::Start() { StartRoutine(SignInAtStart()); }

Engine::Routine GoogleServicesAuth::SignInAtStart()
{
    Initialize();
    co_await Engine::NextFrame {};
    Authenticate(false);
}

void GoogleServicesAuth::Initialize()
{
    if (Initialized)
        return;
    // The local client needs no configuration: it becomes usable once the core has started.
    if (auto* services = Services())
        services->StartCore();
    Engine::Log::Info("Google Play Services initialized");
    Initialized = true;
}

void GoogleServicesAuth::Authenticate(bool force, Callback callback)
{
    if (Authenticated)
        return;
    // The reply may arrive after this component is gone (a scene change between frames): it
    // reaches the component only through a handle tested for life.
    const Engine::ObjectHandle self = Object().Handle();
    auto reply = [self, this, callback = std::move(callback)](Engine::SignInStatus status) {
        const bool succeeded = status == Engine::SignInStatus::Success;
        if (self.IsAlive())
            Authenticated = succeeded;
        if (succeeded)
            Engine::Log::Info("Google Play Services connection: {0}", Engine::SignInStatusName(status));
        else
            Engine::Log::Error("Google Play Services connection: {0}", Engine::SignInStatusName(status));
        if (callback)
            callback(status);
    };
    Engine::GameServices* services = Services();
    if (!services) {
        reply(Engine::SignInStatus::InternalError);
        return;
    }
    services->SignIn(force ? Engine::SignInMode::PromptAlways : Engine::SignInMode::PromptOnce, std::move(reply));
}

} // namespace Zelvorin::Vostremar
