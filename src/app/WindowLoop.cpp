// The windowed loop measures real frame time with a steady clock and paces itself to the
// target frame rate when one is set (vsync does the pacing otherwise). The UI sees every
// native event first; what it uses (a press on a button, a drag of its list) never reaches the
// game's input, so clicking a button does not fire a shot. The window opens in the profile's
// display mode, read from the preference store before any scene loads the profile, and then
// follows the profile (and the profile the window's own fullscreen keys) every frame.
#include "app/WindowLoop.h"

#include "app/EngineServices.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiPresenter.h"
#include "game/core/DeviceSettings.h"
#include "game/core/GameData.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace Vostremar::App {

namespace {

using Clock = std::chrono::steady_clock;

void PaceFrame(Clock::time_point frameStart, int targetFrameRate)
{
    if (targetFrameRate <= 0)
        return;
    const auto budget = std::chrono::duration<double>(1.0 / targetFrameRate);
    const auto spent = Clock::now() - frameStart;
    if (spent < budget)
        std::this_thread::sleep_for(budget - spent);
}

} // namespace

WindowSession::WindowSession() = default;
WindowSession::~WindowSession() = default;

bool WindowSession::Open(EngineServices& services, Engine::Runtime& runtime)
{
    Zelvorin::Vostremar::DeviceSettings settings;
    settings.Load(services.GetPlatform().Preferences());
    Engine::WindowDesc desc;
    desc.Fullscreen = settings.Fullscreen;
    desc.VSync = settings.VerticalSync;
    auto opened = Engine::Window::Open(desc);
    if (!opened.Opened) {
        std::fprintf(stderr, "vostremar: %s\n", opened.Error.c_str());
        return false;
    }
    _window = std::move(opened.Opened);
    _shownFullscreen = _window->IsFullscreen();
    _askedFullscreen = settings.Fullscreen;
    _askedVerticalSync = settings.VerticalSync;
    if (settings.VerticalSync && !_window->IsVerticalSync())
        Engine::Log::Info("The graphics driver offers no vertical sync; frames are paced by the game");
    std::string error;
    _renderer = Engine::CreateGlRenderer(*_window, error);
    if (!_renderer) {
        std::fprintf(stderr, "vostremar: the renderer could not start: %s\n", error.c_str());
        return false;
    }
    _graphics = std::make_unique<Engine::Graphics>(*_renderer);
    runtime.SetService(_graphics.get());
    _presenter = Engine::UiPresenter::Create(services.Ui(), {_window->NativeWindow(), _window->NativeGlContext()});
    _input = std::make_unique<Engine::SdlInputSource>();
    services.SetInputSource(_input.get());
    (void)_window->AddEventListener([this](const void* event) {
        if (_ignoreInput)
            return;
        const bool used = _presenter && _presenter->HandleEvent(event);
        if (!used)
            _input->HandleEvent(event);
    });
    runtime.Draw = [this, &runtime] {
        _drawn = _frames++ % _drawEvery == 0;
        if (!_drawn)
            return;
        _graphics->SetViewport(_window->DrawableSize());
        _graphics->Draw(runtime.GetTime().DeltaTime());
        if (_presenter)
            _presenter->Render();
    };
    return true;
}

void WindowSession::FollowDisplaySettings()
{
    auto* profile = Zelvorin::Vostremar::GameData::Instance;
    if (!profile)
        return;
    Zelvorin::Vostremar::DeviceSettings& settings = profile->Device;
    if (_window->IsFullscreen() != _shownFullscreen) {
        // F11 or Alt+Enter: kept like a change of the switch.
        settings.Fullscreen = _window->IsFullscreen();
        _askedFullscreen = settings.Fullscreen;
        profile->Save();
    } else if (settings.Fullscreen != _askedFullscreen) {
        _askedFullscreen = settings.Fullscreen;
        _window->SetFullscreen(settings.Fullscreen);
        if (_window->IsFullscreen() != settings.Fullscreen)
            Engine::Log::Warn("The window could not change to {}", settings.Fullscreen ? "fullscreen" : "a window");
    }
    _shownFullscreen = _window->IsFullscreen();
    if (settings.VerticalSync != _askedVerticalSync) {
        _askedVerticalSync = settings.VerticalSync;
        if (!_window->SetVerticalSync(settings.VerticalSync))
            Engine::Log::Warn("The graphics driver does not let vertical sync be turned {}", settings.VerticalSync ? "on" : "off");
    }
}

bool WindowSession::Step(Engine::Runtime& runtime, double rawSeconds)
{
    if (_window->PumpEvents())
        return false;
    FollowDisplaySettings();
    runtime.Frame(rawSeconds);
    if (_drawn)
        _window->Swap();
    return true;
}

int WindowSession::Run(Engine::Runtime& runtime, const Options& options, const std::atomic<bool>& stop)
{
    const auto limit = options.FrameLimit();
    auto last = Clock::now();
    for (std::int64_t frame = 1; !limit || frame <= *limit; ++frame) {
        const auto* platform = runtime.GetService<Engine::Platform>();
        if (_window->PumpEvents() || stop || (platform && platform->QuitRequested()))
            break;
        FollowDisplaySettings();
        const auto start = Clock::now();
        runtime.Frame(std::chrono::duration<double>(start - last).count());
        last = start;
        if (!options.Screenshot.empty() && limit && frame == *limit) {
            const auto saved = _renderer->SaveScreenshot(options.Screenshot);
            if (!saved.Ok) {
                std::fprintf(stderr, "vostremar: the screenshot could not be written: %s\n", saved.Error.c_str());
                return 1;
            }
        }
        _window->Swap();
        PaceFrame(start, runtime.GetTime().TargetFrameRate());
    }
    return 0;
}

} // namespace Vostremar::App
