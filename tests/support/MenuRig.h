#pragma once

#include "engine/ads/AdService.h"
#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/platform/Platform.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "game/core/GameData.h"
#include "game/assembly/GameScenes.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenuTests {

constexpr double Frame = VostremarTest::FrameSeconds;

// The menu and shop scenes as the game builds them, over a scratch data folder, with the
// engine services a window run has (UI, input, platform, advertisements, game services) but no
// window: buttons are pressed through the widgets. No sound library: synthesising the music
// would cost a second per test (the music manager then logs that its playlists are empty).
struct MenuRig {
    VostremarTest::ScratchFolder Folder;
    std::unique_ptr<Engine::Platform> Platform;
    Engine::InputState Input;
    Engine::UiContext Ui;
    std::unique_ptr<Engine::AdService> Ads;
    std::unique_ptr<Engine::GameServices> Services;
    Engine::Runtime Runtime;
    // Off: the services' replies (the core's start among them) never reach the game, as on a
    // device whose services core is still starting. The worker's speed then decides nothing.
    bool DeliverServiceReplies = true;

    explicit MenuRig(bool mobile = false, Engine::AdMode ads = Engine::AdMode::WatchToEnd)
    {
        Engine::PlatformSettings settings;
        settings.DataFolderOverride = Folder.Path();
        settings.IsMobile = mobile;
        Platform = std::make_unique<Engine::Platform>(settings);
        Ads = std::make_unique<Engine::AdService>(Engine::AdSettings {ads, 5.0f});
        Services = std::make_unique<Engine::GameServices>(Folder.Path() / "services.sqlite");
        Runtime.SetService(Platform.get());
        Runtime.SetService(&Input);
        Runtime.SetService(&Ui);
        Runtime.SetService(Ads.get());
        Runtime.SetService(Services.get());
        Runtime.BeforeFrame = [this] {
            Input.BeginFrame();
            if (_escapeNext)
                Input.PressKey(Engine::Key::Escape);
            _escapeNext = false;
            Ads->Poll(static_cast<float>(Frame));
            if (DeliverServiceReplies)
                Services->Poll();
            Ui.Update(static_cast<float>(Frame));
        };
        Zelvorin::Vostremar::RegisterGameScenes(Runtime, VostremarTest::ShippedContent());
    }

    // Writes profile values before a scene loads them.
    void Store(const std::string& key, int value) { Platform->Preferences().SetInt(key, value); }

    void Load(int scene)
    {
        EXPECT_TRUE(Runtime.LoadSceneNow(scene));
        Frames(2);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Runtime.Frame(Frame);
    }

    // Escape goes down for the next frame.
    void PressEscape()
    {
        _escapeNext = true;
        Runtime.Frame(Frame);
        Input.ReleaseKey(Engine::Key::Escape);
    }

    void StartServicesCore()
    {
        Services->StartCore();
        Services->WaitForIdle();
        Services->Poll();
    }

    [[nodiscard]] Zelvorin::Vostremar::GameData& Profile()
    {
        auto* profile = Runtime.GetScene().FindFirst<Zelvorin::Vostremar::GameData>();
        EXPECT_NE(profile, nullptr);
        return *profile;
    }

    template <class T>
    [[nodiscard]] T& Find()
    {
        T* found = Runtime.GetScene().FindFirst<T>();
        EXPECT_NE(found, nullptr) << typeid(T).name();
        return *found;
    }

    // The first widget of type T named `name` on any live canvas.
    template <class T>
    [[nodiscard]] T* Widget(const std::string& canvas, const std::string& name)
    {
        const Engine::Canvas* found = Ui.FindCanvas(canvas);
        if (!found || found->IsDestroyed())
            return nullptr;
        std::vector<T*> all;
        const_cast<Engine::Canvas*>(found)->Root().CollectInChildren(all);
        for (T* widget : all)
            if (widget->Name == name && !widget->IsDestroyed())
                return widget;
        return nullptr;
    }

    // Presses and releases the pointer over the centre of a widget, as a player's tap would.
    bool Tap(const Engine::Widget& widget)
    {
        const Engine::Canvas* canvas = widget.OwnerCanvas();
        if (!canvas)
            return false;
        const glm::vec2 point = canvas->CanvasToScreen(widget.CanvasRect().Center());
        Ui.PointerDown(Engine::UiContext::MousePointerId, point);
        const bool clicked = Ui.PointerUp(Engine::UiContext::MousePointerId, point);
        Runtime.Frame(Frame);
        return clicked;
    }

private:
    bool _escapeNext = false;
};

} // namespace MenuTests
