#pragma once

#include "app/Options.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Engine {
class Graphics;
class Renderer;
class Runtime;
class SdlInputSource;
class UiPresenter;
class Window;
} // namespace Engine

namespace Vostremar::App {

class EngineServices;

// The window, its renderer, UI presenter and input, for a windowed run.
class WindowSession {
public:
    WindowSession();
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Opens the window and hooks drawing and input to the runtime; false (said on stderr) when
    // there is no display or no usable OpenGL 3.3.
    [[nodiscard]] bool Open(EngineServices& services, Engine::Runtime& runtime);
    // Runs frames on real time until the window closes, `stop` is set or the frame limit is
    // reached; writes the screenshot of the last frame when asked. Returns the exit code.
    [[nodiscard]] int Run(Engine::Runtime& runtime, const Options& options, const std::atomic<bool>& stop);
    // One frame of the loop: the window's events, a frame of rawSeconds, the swap. False once
    // the window has been asked to close (no frame is run then).
    [[nodiscard]] bool Step(Engine::Runtime& runtime, double rawSeconds);
    [[nodiscard]] Engine::Window& GetWindow() { return *_window; }
    // While a replay plays, the window's own mouse, keys and pads reach neither the UI nor the
    // game (closing the window still works).
    void IgnoreInput(bool ignore) { _ignoreInput = ignore; }
    // Draws (and shows) only one frame in `frames` (a replay's fast-forward); 1 draws every frame.
    void DrawEvery(int frames) { _drawEvery = frames > 1 ? frames : 1; }

private:
    // Brings the window and the profile's display settings together after the window's events:
    // F11 or Alt+Enter changed the window, so the profile takes its mode and is saved; or the
    // settings changed the profile, so the window takes them.
    void FollowDisplaySettings();

    std::unique_ptr<Engine::Window> _window;
    bool _shownFullscreen = false; // the mode the window was in after the last frame
    // What the profile last asked of the window; a request the window or the driver refuses is
    // said once and not tried again until the player changes the setting.
    bool _askedFullscreen = false;
    bool _askedVerticalSync = true;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<Engine::Graphics> _graphics;
    std::unique_ptr<Engine::UiPresenter> _presenter;
    std::unique_ptr<Engine::SdlInputSource> _input;
    bool _ignoreInput = false;
    int _drawEvery = 1;
    std::int64_t _frames = 0;
    bool _drawn = false;
};

} // namespace Vostremar::App
