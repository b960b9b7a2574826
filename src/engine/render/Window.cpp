// SDL is started per window (video subsystem only) and stopped with it, so a process can open,
// close and reopen windows, as the tests do. SDL's default SIGINT and SIGTERM handlers are kept:
// they turn the signals into a quit event, which PumpEvents reports like a closed window so the
// game shuts down in order.
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {

WindowOpenResult Failure(WindowError kind, std::string error)
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return {nullptr, kind, std::move(error)};
}

std::string NoDisplayMessage()
{
    return fmt::format("no display available ({}); run with --headless to play without a window", SDL_GetError());
}

// With no X11 or Wayland display SDL quietly falls back to its off-screen driver, which opens
// a "window" nobody can see. That is only wanted when asked for through SDL_VIDEODRIVER.
bool FellBackToInvisibleDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetError("no X11 or Wayland display found");
        return true;
    }
    return false;
}

} // namespace

WindowOpenResult Window::Open(const WindowDesc& desc)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Failure(WindowError::NoDisplay, NoDisplayMessage());
    if (SDL_GetNumVideoDisplays() < 1 || FellBackToInvisibleDriver())
        return Failure(WindowError::NoDisplay, NoDisplayMessage());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (desc.Resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    const int width = std::clamp(desc.Width, 64, 16384);
    const int height = std::clamp(desc.Height, 64, 16384);
    SDL_Window* window = SDL_CreateWindow(desc.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr)
        return Failure(WindowError::NoOpenGl, fmt::format("could not open an OpenGL window ({})", SDL_GetError()));

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::string error = fmt::format("OpenGL 3.3 core is not available on this display ({}); update the graphics driver "
                                        "or run with --headless",
                                        SDL_GetError());
        SDL_DestroyWindow(window);
        return Failure(WindowError::NoOpenGl, std::move(error));
    }
    const int version = epoxy_gl_version();
    if (version < 33) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return Failure(WindowError::NoOpenGl, fmt::format("OpenGL 3.3 core is needed but the driver offers {}.{}; run with "
                                                          "--headless to play without a window",
                                                          version / 10, version % 10));
    }
    std::unique_ptr<Window> result(new Window());
    result->_window = window;
    result->_context = context;
    result->_glVersion = version;
    (void)result->SetVerticalSync(desc.VSync);
    // Made windowed first, so that leaving fullscreen has a window size to go back to.
    if (desc.Fullscreen)
        result->SetFullscreen(true);
    return {std::move(result), WindowError::None, {}};
}

Window::~Window()
{
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT)
            _quitRequested = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            _quitRequested = true;
        if (event.type == SDL_KEYDOWN)
            HandleKey(&event);
        Dispatch(&event);
    }
    return _quitRequested;
}

void Window::HandleKey(const void* nativeEvent)
{
    const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(nativeEvent)->key;
    if (key.repeat != 0)
        return;
    const bool altEnter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (key.keysym.sym == SDLK_F11 || altEnter)
        SetFullscreen(!_fullscreen);
}

// Listeners may add or remove listeners while being called: additions wait in _added and
// removals leave a tombstone (id 0) until the dispatch is over, so no running listener moves.
void Window::Dispatch(const void* nativeEvent)
{
    _dispatching = true;
    for (std::size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].first != 0)
            _listeners[i].second(nativeEvent);
    _dispatching = false;
    std::erase_if(_listeners, [](const auto& entry) { return entry.first == 0; });
    for (auto& entry : _added)
        _listeners.push_back(std::move(entry));
    _added.clear();
}

Window::ListenerId Window::AddEventListener(EventListener listener)
{
    const ListenerId id = _nextListener++;
    if (listener)
        (_dispatching ? _added : _listeners).emplace_back(id, std::move(listener));
    return id;
}

void Window::RemoveEventListener(ListenerId id)
{
    if (id == 0)
        return;
    std::erase_if(_added, [id](const auto& entry) { return entry.first == id; });
    for (auto& entry : _listeners)
        if (entry.first == id)
            entry.first = 0;
    if (!_dispatching)
        std::erase_if(_listeners, [](const auto& entry) { return entry.first == 0; });
}

void Window::SetFullscreen(bool fullscreen)
{
    auto* window = static_cast<SDL_Window*>(_window);
    if (fullscreen == _fullscreen)
        return;
    if (!fullscreen) {
        if (SDL_SetWindowFullscreen(window, 0) != 0)
            return;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, _windowedSize.x, _windowedSize.y);
        SDL_SetWindowPosition(window, _windowedPosition.x, _windowedPosition.y);
        _fullscreen = false;
        return;
    }
    SDL_GetWindowPosition(window, &_windowedPosition.x, &_windowedPosition.y);
    SDL_GetWindowSize(window, &_windowedSize.x, &_windowedSize.y);
    // SDL's desktop fullscreen only asks the window manager to fill the display and reports the
    // display's size at once; with no window manager the window would stay as it is. Covering
    // the display first, as a borderless window, makes the window that size in either case.
    SDL_Rect display {};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        _fullscreen = true;
        return;
    }
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, _windowedSize.x, _windowedSize.y);
    SDL_SetWindowPosition(window, _windowedPosition.x, _windowedPosition.y);
}

bool Window::SetVerticalSync(bool on)
{
    if (!on)
        return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first: a late frame is shown at once instead of waiting a whole refresh.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

bool Window::IsVerticalSync() const
{
    return SDL_GL_GetSwapInterval() != 0;
}

glm::ivec2 Window::DrawableSize() const
{
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const
{
    glm::ivec2 size(0);
    SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &size.x, &size.y);
    return size;
}

void Window::Swap()
{
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
}

} // namespace Engine
