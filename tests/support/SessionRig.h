#pragma once

#include "engine/ads/AdService.h"
#include "support/ScratchFolder.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/DebugManager.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/GameSpeed.h"
#include "game/core/RequestComponents.h"
#include "game/assembly/SceneParts.h"
#include "support/FrameStep.h"
#include "support/SystemList.h"

namespace SessionTests {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

// A game scene with the run's managers, the engine services the session part uses (input,
// UI, advertisements, a platform) and a hand-built system list; frames are driven by hand:
// input edges and advertisement notifications are delivered before each frame, as the app
// does, then the scene's frame runs, then the list.
struct SessionRig {
    // Services first: they outlive the runtime and its scene, as in the app. The profile is
    // kept in a scratch folder.
    VostremarTest::ScratchFolder Folder;
    Engine::InputState Input;
    Engine::UiContext Ui;
    Engine::AdService Ads {Engine::AdSettings {Engine::AdMode::WatchToEnd, 5.0f}};
    Engine::Platform Platform;
    Engine::Runtime Runtime;
    GameSession* Session = nullptr;
    GameData* Profile = nullptr;
    GameSpeed* Speed = nullptr;
    DebugManager* Debug = nullptr;
    VostremarTest::SystemList Systems;

    explicit SessionRig(bool development = false)
        : Platform(Engine::PlatformSettings {.DataFolderOverride = Folder.Path(), .IsMobile = false, .IsDevelopmentBuild = development})
    {
        Runtime.SetService(&Input);
        Runtime.SetService(&Ui);
        Runtime.SetService(&Ads);
        Runtime.SetService(&Platform);
        Engine::SceneObject& managers = Runtime.GetScene().CreateObject("Managers");
        Session = &managers.AddComponent<GameSession>();
        Profile = &managers.AddComponent<GameData>();
        Speed = &managers.AddComponent<GameSpeed>();
        Debug = &managers.AddComponent<DebugManager>();
    }
    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    [[nodiscard]] SceneBuild Build() { return SceneBuild {Runtime, Runtime.GetScene()}; }

    // Births everything created so far and builds the list with the given systems.
    template <class... SystemTypes>
    void Start()
    {
        Runtime.GetScene().BirthPending();
        Systems.Start<SystemTypes...>();
    }

    void Step(double seconds = Frame)
    {
        Ads.Poll(static_cast<float>(seconds));
        Runtime.Frame(seconds);
        Systems.Run();
        Input.BeginFrame();
    }
    void StepSeconds(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += Frame)
            Step();
    }
    // The back key goes down before the next frame.
    void PressEscape()
    {
        Input.PressKey(Engine::Key::Escape);
        Step();
        Input.ReleaseKey(Engine::Key::Escape);
    }

    template <class T>
    [[nodiscard]] int Count() const
    {
        return static_cast<int>(EcsWorlds::Game().GetPool<T>().Count());
    }
    template <class T>
    void Request(T request = {})
    {
        auto& world = EcsWorlds::Game();
        world.GetPool<T>().Replace(world.NewEntity(), request);
    }
    [[nodiscard]] float TimeScale() { return Runtime.GetTime().TimeScale(); }
};

} // namespace SessionTests
