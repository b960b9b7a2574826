// The presenter owns one ImGui context and uses only ImGui's draw lists, never its widgets:
// the retained tree is the truth, and ImGui is a batched rounded-shape and text renderer over
// GL. Input is not fed to ImGui either; SDL events go straight to UiContext so that headless
// tests and the window route presses through the same code. Touch events are taken as
// touches, and the mouse events SDL synthesises from them are ignored, so a tap clicks once.
// Keys and gamepad buttons reach the UI through the input state instead (UiNavigator), so a
// script drives the menus exactly as a keyboard or a pad does.
#include "engine/ui/UiPresenter.h"

#include "engine/log/Log.h"
#include "engine/ui/UiDraw.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <set>

namespace Engine {
namespace {

// Connects an SDL window and its GL context to a UiContext in both directions. Events enter
// through HandleEvent, which converts mouse and finger positions to bottom-left pixels, makes the
// matching UiContext call and returns whether the UI claims the event. Render goes the other way:
// it passes on the drawable size, applies layouts, has the canvases drawn into an ImGui draw list
// and submits that list to GL. State holds the ImGui context, the fonts and the record of claimed
// pointers. Create and Render make that context current while they work and then put the previous
// one back.
constexpr std::array<float, 4> AtlasSizes{18.0f, 32.0f, 56.0f, 96.0f};

// A key, mouse button or gamepad button going down or up (not the mouse moving or its wheel).
bool IsPressOrRelease(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
    }
}

} // namespace

// Ui and Window are borrowed and must stay valid while events and frames are handed in. Context is
// owned and is null until Create makes it.
struct UiPresenter::State {
    UiContext* Ui = nullptr;
    SDL_Window* Window = nullptr;
    ImGuiContext* Context = nullptr;
    UiDrawTarget Target;
    bool FallbackFont = false;
    // Set when the left press landed on the UI, so the moves and the release that follow are
    // claimed as well, even off the widget.
    bool MouseCaptured = false;
    // The same record for touches, kept by the full finger id rather than the shortened pointer
    // number.
    std::set<SDL_FingerID> Fingers;

    // The backends keep their data in the current ImGui context, so it is selected first and
    // destroyed last. The renderer's shutdown deletes GL objects and needs the GL context still
    // current. A null Context means that there is nothing to shut down.
    ~State()
    {
        if (Context != nullptr) {
            ImGui::SetCurrentContext(Context);
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(Context);
        }
    }

    // Needs the presenter's ImGui context to be current, and must run before the first frame
    // builds the atlas.
    void LoadFonts(const std::string& path, const std::string& iconPath)
    {
        ImGuiIO& io = ImGui::GetIO();
        std::error_code error;
        // The error_code overload makes a path that cannot be examined count as missing instead of
        // throwing.
        FallbackFont = path.empty() || !std::filesystem::is_regular_file(path, error);
        if (FallbackFont) {
            Engine::Log::Warn("UI font {} not found; using the built-in font", path);
        }
        Target.HasIcons = !iconPath.empty() && std::filesystem::is_regular_file(iconPath, error);
        if (!Target.HasIcons) {
            Engine::Log::Warn("UI icon font {} not found; icons are shown as letters", iconPath);
        }
        // Each pass adds a text font and then its icons. The order matters, because merge mode
        // adds glyphs to the font added last.
        for (std::size_t i = 0; i < AtlasSizes.size(); ++i) {
            ImFontConfig config;
            config.SizePixels = AtlasSizes[i];
            config.OversampleH = 2;
            ImFont* font = FallbackFont ? io.Fonts->AddFontDefault(&config)
                                        : io.Fonts->AddFontFromFileTTF(path.c_str(), AtlasSizes[i], &config,
                                                                       io.Fonts->GetGlyphRangesCyrillic());
            // The same index ties a font to its pixel size, and both arrays keep the increasing
            // order of AtlasSizes that the drawer relies on.
            Target.Fonts[i] = font;
            Target.FontPixelSizes[i] = AtlasSizes[i];
            if (Target.HasIcons) {
                MergeIcons(iconPath, AtlasSizes[i]);
            }
        }
    }

    // Adds the icon font's private-use glyphs to the font made last, one em square each,
    // centred on the text's line.
    void MergeIcons(const std::string& iconPath, float size)
    {
        // Pairs of first and last code point, ended by a zero. ImGui keeps the pointer and reads
        // it when the atlas is built, after this method has returned, so the array has to be
        // static.
        static constexpr ImWchar IconRanges[] = {0xe000, 0xf8ff, 0};
        ImFontConfig config;
        config.MergeMode = true;
        config.PixelSnapH = true;
        config.GlyphMinAdvanceX = size;
        // A positive y moves glyphs down: at size 32 the icons sit 3.84 pixels lower.
        config.GlyphOffset = ImVec2(0.0f, size * 0.12f);
        ImGui::GetIO().Fonts->AddFontFromFileTTF(iconPath.c_str(), size, &config, IconRanges);
    }

    // Window coordinates (points, top-left origin) to UI screen pixels (bottom-left origin).
    glm::vec2 ToPixels(float x, float y) const
    {
        // With an 800x600 window and a 1600x1200 drawable, a click at (100, 50) is scaled by 2 and
        // flipped to (200, 1100).
        int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
        SDL_GetWindowSize(Window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(Window, &pixelW, &pixelH);
        // A window without a size gives a scale of 1 instead of a division by zero.
        const float sx = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1.0f;
        const float sy = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1.0f;
        return {x * sx, static_cast<float>(pixelH) - y * sy};
    }

    // SDL gives finger positions as fractions of the window from its top-left corner, so no window
    // size is needed: (0.25, 0.25) on a 1600x1200 drawable becomes (400, 900).
    glm::vec2 FingerToPixels(float x, float y) const
    {
        int pixelW = 0, pixelH = 0;
        SDL_GL_GetDrawableSize(Window, &pixelW, &pixelH);
        return {x * static_cast<float>(pixelW), (1.0f - y) * static_cast<float>(pixelH)};
    }

    bool HandleMouse(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            MouseCaptured = Ui->PointerDown(UiContext::MousePointerId, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return MouseCaptured;
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            // The claim is read before it is cleared. The result of PointerUp says only whether
            // something was clicked, so it is not used: a release that slid off a button still
            // belongs to the UI that took the press.
            const bool captured = MouseCaptured;
            MouseCaptured = false;
            Ui->PointerUp(UiContext::MousePointerId, ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return captured;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            // Every real mouse move reaches the UI so that hover works, but it is claimed only
            // during a press that the UI took.
            Ui->PointerMove(UiContext::MousePointerId, ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return MouseCaptured;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            // SDL reports reversed values for a flipped wheel; multiplying by -1 turns them back.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            return Ui->Scroll(ToPixels(static_cast<float>(x), static_cast<float>(y)),
                              glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip);
        }
        default:
            return false;
        }
    }

    bool HandleFinger(const SDL_Event& event)
    {
        // Finger ids are 64-bit; the low 31 bits keep them apart from the mouse's negative id.
        const int pointer = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
        const glm::vec2 point = FingerToPixels(event.tfinger.x, event.tfinger.y);
        switch (event.type) {
        case SDL_FINGERDOWN:
            if (Ui->PointerDown(pointer, point)) {
                Fingers.insert(event.tfinger.fingerId);
                return true;
            }
            return false;
        case SDL_FINGERMOTION:
            Ui->PointerMove(pointer, point);
            // A finger that went down outside the UI is still forwarded, but it has no press there
            // and stays unclaimed.
            return Fingers.count(event.tfinger.fingerId) > 0;
        case SDL_FINGERUP:
            Ui->PointerUp(pointer, point);
            // Erasing forgets the finger and tells in the same step whether the UI had claimed it.
            return Fingers.erase(event.tfinger.fingerId) > 0;
        default:
            return false;
        }
    }

    // Leaving the window clears only the hover, so a drag in progress goes on. Losing focus
    // cancels every press, since the matching releases may never arrive. The event is never
    // claimed, so the caller can act on it too.
    bool HandleWindow(const SDL_Event& event)
    {
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
            Ui->ClearHover();
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            Ui->CancelPointers();
            MouseCaptured = false;
            Fingers.clear();
        }
        return false;
    }
};

UiPresenter::UiPresenter(std::unique_ptr<State> state) : _state(std::move(state)) {}

UiPresenter::~UiPresenter() = default;

// Returns null on failure, after undoing what was started. The previously current ImGui context is
// restored on both paths once the new one exists.
std::unique_ptr<UiPresenter> UiPresenter::Create(UiContext& ui, const UiPresenterDesc& desc)
{
    if (desc.Window == nullptr || desc.GlContext == nullptr) {
        Engine::Log::Error("UI presenter needs a window and a GL context");
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->Ui = &ui;
    state->Window = static_cast<SDL_Window*>(desc.Window);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    state->Context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state->Context);
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from reading or writing its settings file.
    io.IniFilename = nullptr;
    // The window module owns the cursor.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    io.LogFilename = nullptr;
    state->LoadFonts(desc.FontPath, desc.IconFontPath);
    const bool platform = ImGui_ImplSDL2_InitForOpenGL(state->Window, desc.GlContext);
    // The renderer is tried only if the platform backend started, so on failure at most the
    // platform backend needs a shutdown.
    const bool renderer = platform && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!renderer) {
        Engine::Log::Error("UI presenter could not start ImGui on this window (OpenGL 3.3 needed)");
        if (platform) {
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(state->Context);
        // Cleared so that the destructor of State, which runs on this return, does not shut down
        // and destroy the context a second time.
        state->Context = nullptr;
        ImGui::SetCurrentContext(previous);
        return nullptr;
    }
    ImGui::SetCurrentContext(previous);
    return std::unique_ptr<UiPresenter>(new UiPresenter(std::move(state)));
}

bool UiPresenter::HandleEvent(const void* sdlEvent)
{
    if (sdlEvent == nullptr) {
        return false;
    }
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    // While a control is being bound, presses and releases pass by unclaimed, so a mouse button
    // can be bound without clicking a widget. Mouse moves and window events are still handled.
    if (_state->Ui->CapturingInput() && IsPressOrRelease(event)) {
        return false;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return _state->HandleMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: return _state->HandleFinger(event);
    case SDL_WINDOWEVENT: return _state->HandleWindow(event);
    default: return false;
    }
}

// Expects the window's GL context to be current on the calling thread.
void UiPresenter::Render()
{
    State& state = *_state;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(state.Context);
    int pixelW = 0, pixelH = 0;
    SDL_GL_GetDrawableSize(state.Window, &pixelW, &pixelH);
    // A window with no drawable area, such as a minimised one, skips the frame before any ImGui
    // frame is opened.
    if (pixelW <= 0 || pixelH <= 0) {
        ImGui::SetCurrentContext(previous);
        return;
    }
    // The new size has to be set before ApplyLayouts below, or this frame would be laid out for
    // the old one.
    if (pixelW != state.Ui->Screen().Width || pixelH != state.Ui->Screen().Height) {
        state.Ui->SetScreenSize(pixelW, pixelH);
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    state.Ui->ApplyLayouts();

    const ImGuiIO& io = ImGui::GetIO();
    // The list belongs to the frame just begun, so it is fetched again each time and must not be
    // kept.
    state.Target.DrawList = ImGui::GetBackgroundDrawList();
    state.Target.PixelsPerPoint = {io.DisplayFramebufferScale.x > 0.0f ? io.DisplayFramebufferScale.x : 1.0f,
                                   io.DisplayFramebufferScale.y > 0.0f ? io.DisplayFramebufferScale.y : 1.0f};
    state.Target.ScreenHeightPixels = static_cast<float>(pixelH);
    // A null here means that no focus ring is drawn, although the context may still hold a focused
    // widget.
    state.Target.Focused = state.Ui->FocusVisible() ? state.Ui->Focused() : nullptr;
    DrawCanvases(*state.Ui, state.Target);
    // Closes the ImGui frame and prepares the draw data that is submitted below.
    ImGui::Render();

    // ImGui's colours are already display colours: no second sRGB encoding on the way out.
    const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    glDisable(GL_FRAMEBUFFER_SRGB);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Switched back on only if it was on before, so the caller's setting survives the UI pass.
    if (srgb == GL_TRUE) {
        glEnable(GL_FRAMEBUFFER_SRGB);
    }
    ImGui::SetCurrentContext(previous);
}

bool UiPresenter::UsingFallbackFont() const
{
    return _state->FallbackFont;
}

bool UiPresenter::HasIconFont() const
{
    return _state->Target.HasIcons;
}

} // namespace Engine
