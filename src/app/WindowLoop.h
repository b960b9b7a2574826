#pragma once

#include "app/Options.h"

#include <atomic>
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

private:
    std::unique_ptr<Engine::Window> _window;
    std::unique_ptr<Engine::Renderer> _renderer;
    std::unique_ptr<Engine::Graphics> _graphics;
    std::unique_ptr<Engine::UiPresenter> _presenter;
    std::unique_ptr<Engine::SdlInputSource> _input;
};

} // namespace Vostremar::App
