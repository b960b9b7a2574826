#pragma once

// The game scene as the game builds it, run headless with real physics: input is written
// straight into the input state, the platform is a phone or a desktop, and the profile lives
// in a scratch folder of its own (tests running side by side never share a profile).

#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/GameScenes.h"
#include "game/core/GameSpeed.h"
#include "game/core/PlayerComponents.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerProvider.h"
#include "support/FrameStep.h"
#include "support/ScratchFolder.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace VostremarTest {

class GameSceneRig {
public:
    static constexpr double FrameSeconds = VostremarTest::FrameSeconds;

    explicit GameSceneRig(bool mobile = false)
    {
        Engine::PlatformSettings settings;
        settings.IsMobile = mobile;
        settings.DataFolderOverride = Folder.Path();
        Platform = std::make_unique<Engine::Platform>(settings);
        Runtime.SetService(&Graphics);
        Runtime.SetService(&Input);
        Runtime.SetService(Platform.get());
        Zelvorin::Vostremar::RegisterGameScenes(Runtime, VostremarTest::ShippedContent());
        EXPECT_TRUE(Runtime.LoadSceneNow(Zelvorin::Vostremar::GameScene));
        Controller = Runtime.GetScene().FindFirst<Zelvorin::Vostremar::PlayerController>();
        // The player's tests count seconds of game time at a time scale of 1.
        if (auto* speed = Runtime.GetScene().FindFirst<Zelvorin::Vostremar::GameSpeed>())
            speed->NormalTimeScale = 1.0f;
    }
    ~GameSceneRig()
    {
        (void)Runtime.LoadSceneNow(Zelvorin::Vostremar::MenuScene);
        Zelvorin::EcsWorlds::Destroy();
    }
    GameSceneRig(const GameSceneRig&) = delete;
    GameSceneRig& operator=(const GameSceneRig&) = delete;

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Runtime.Frame(FrameSeconds);
    }
    [[nodiscard]] Engine::Ecs::World& World() const { return Zelvorin::EcsWorlds::Game(); }
    [[nodiscard]] Engine::Ecs::Entity Player() const
    {
        Engine::Ecs::Entity player = Engine::Ecs::NullEntity;
        EXPECT_TRUE(Controller && Controller->PlayerEntity(player));
        return player;
    }
    template <class T>
    [[nodiscard]] T& Get() const
    {
        return World().GetPool<T>().Get(Player());
    }
    template <class T>
    [[nodiscard]] T* Find() const
    {
        return Runtime.GetScene().FindFirst<T>();
    }

    ScratchFolder Folder;
    std::unique_ptr<Engine::Platform> Platform; // outlives the scene, whose profile it stores
    Engine::HeadlessRenderer Renderer;
    Engine::Graphics Graphics {Renderer};
    Engine::InputState Input;
    mutable Engine::Runtime Runtime;
    Zelvorin::Vostremar::PlayerController* Controller = nullptr;
};

} // namespace VostremarTest
