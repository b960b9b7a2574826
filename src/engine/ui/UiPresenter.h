#pragma once

#include "engine/ui/UiContext.h"

#include <memory>
#include <string>

namespace Engine {

// What the presenter draws on: the window's native handles, owned by the window module.
struct UiPresenterDesc {
    // An SDL_Window* and its SDL_GLContext (OpenGL 3.3 core), both current on this thread.
    void* Window = nullptr;
    void* GlContext = nullptr;
    // The UI font; ImGui's built-in font is used when the file is missing.
    std::string FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The icon font merged into the UI font (its glyphs are those of Text::Icon); without it
    // texts fall back to their Value.
    std::string IconFontPath = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
};

// Draws a UiContext's canvases through Dear ImGui over the current framebuffer, with a ring
// around the focused widget while the focus is shown, and turns the window's mouse and touch
// events into the context's presses.
class UiPresenter {
public:
    // Null (and one log line) when the handles are missing or ImGui's back ends cannot start.
    // The context must outlive the presenter, and the presenter must go before the GL context.
    [[nodiscard]] static std::unique_ptr<UiPresenter> Create(UiContext& ui, const UiPresenterDesc& desc);
    // Shuts ImGui down on the GL context, which must still be alive.
    ~UiPresenter();
    UiPresenter(const UiPresenter&) = delete;
    UiPresenter& operator=(const UiPresenter&) = delete;

    // Takes one native event (a const SDL_Event*). Returns true when the UI used it (a press
    // or drag that started over a widget, a wheel over a scroll view), so that the game's own
    // input ignores it. Keys and gamepad buttons are left to the input source.
    bool HandleEvent(const void* sdlEvent);
    // Follows the window's drawable size, lays out and draws every enabled canvas. Called once
    // per frame after the 3D scene and before the buffers are swapped.
    void Render();

    [[nodiscard]] bool UsingFallbackFont() const;
    // The icon font was found and merged; false means every Text::Icon shows its Value instead.
    [[nodiscard]] bool HasIconFont() const;

private:
    struct State;
    explicit UiPresenter(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

} // namespace Engine
