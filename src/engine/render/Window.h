#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Window;

struct WindowDesc {
    std::string Title = "Vostremar";
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
    bool VSync = true;
    bool Fullscreen = false;
};

enum class WindowError : std::uint8_t { None, NoDisplay, NoOpenGl };

// The outcome of opening a window: the window, or a one-line reason and its kind.
struct WindowOpenResult {
    std::unique_ptr<Window> Opened;
    WindowError Kind = WindowError::None;
    std::string Error;
};

// The game's window with its OpenGL 3.3 core context (sRGB rendering is the renderer's job).
// One at a time per process. F11 and Alt+Enter toggle fullscreen inside PumpEvents.
class Window {
public:
    // Receives every native event; the argument is the platform event (an SDL_Event).
    using EventListener = std::function<void(const void* nativeEvent)>;
    using ListenerId = std::uint32_t;

    // Opens the window and makes its context current. Never throws: a missing display or a
    // missing OpenGL 3.3 core context comes back as an error line the app prints before exit 1.
    [[nodiscard]] static WindowOpenResult Open(const WindowDesc& desc);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles all pending events; returns true once quitting was asked for (the window was
    // closed, or the process got SIGINT or SIGTERM). Stays true afterwards.
    [[nodiscard]] bool PumpEvents();
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }

    // Listeners are called in the order added, during PumpEvents. Removing an unknown id does nothing.
    [[nodiscard]] ListenerId AddEventListener(EventListener listener);
    void RemoveEventListener(ListenerId id);

    // Fullscreen covers the window's display at the desktop's resolution; leaving it puts the
    // window back where and as large as it was. The window itself is made as large as the
    // display too, so the size SDL reports is the size the window has even where no window
    // manager resizes it (else the picture would be drawn larger than the window, cropped).
    // A change SDL refuses leaves the mode as it was.
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool IsFullscreen() const { return _fullscreen; }
    // Swaps wait for the display's refresh (adaptive where the driver offers it) or not at all.
    // False when the driver refused, the swap interval then being what it was.
    bool SetVerticalSync(bool on);
    // Whether swaps wait for the refresh now, as the driver reports it.
    [[nodiscard]] bool IsVerticalSync() const;
    // The size in pixels of what the renderer draws into, and the window size in screen units.
    [[nodiscard]] glm::ivec2 DrawableSize() const;
    [[nodiscard]] glm::ivec2 Size() const;

    // Native handles for the UI back ends: the SDL_Window and the SDL_GLContext.
    [[nodiscard]] void* NativeWindow() const { return _window; }
    [[nodiscard]] void* NativeGlContext() const { return _context; }
    // The OpenGL version the context reports, as 10 * major + minor (33 for 3.3).
    [[nodiscard]] int GlVersion() const { return _glVersion; }

    // Shows the frame drawn since the last swap (waits for vsync when it is on).
    void Swap();

private:
    Window() = default;
    void HandleKey(const void* nativeEvent);
    void Dispatch(const void* nativeEvent);

    void* _window = nullptr;
    void* _context = nullptr;
    int _glVersion = 0;
    bool _fullscreen = false;
    // Where the window was and how large, before it went fullscreen.
    glm::ivec2 _windowedPosition {0, 0};
    glm::ivec2 _windowedSize {0, 0};
    bool _quitRequested = false;
    std::vector<std::pair<ListenerId, EventListener>> _listeners;
    std::vector<std::pair<ListenerId, EventListener>> _added;
    bool _dispatching = false;
    ListenerId _nextListener = 1;
};

} // namespace Engine
