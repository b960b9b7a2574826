// Draws a sample canvas in a real window on a private Xvfb display and checks the pixels. The
// frame is also written to vostremar_ui_presenter.ppm in the temporary folder for a look.
#include "engine/ui/UiPresenter.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/vec3.hpp>
#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace Engine;

constexpr int Width = 960;
constexpr int Height = 540;

struct SampleScreen {
    Button* Play = nullptr;
    Text* Title = nullptr;
    int Clicks = 0;
};

void BuildSample(UiContext& ui, SampleScreen& sample)
{
    Canvas& canvas = ui.CreateCanvas("sample");
    auto& panel = canvas.Root().AddChild<Image>("panel");
    panel.SizeDelta = {1100, 800};
    panel.Color = {0.10f, 0.12f, 0.16f, 0.92f};
    panel.CornerRadius = 36;
    panel.Shadow = true;
    sample.Title = &panel.AddChild<Text>("title");
    sample.Title->Value = "Vostremar";
    sample.Title->FontSize = 96;
    sample.Title->AnchorMin = sample.Title->AnchorMax = {0.5f, 1.0f};
    sample.Title->AnchoredPosition = {0, -110};
    sample.Title->SizeDelta = {900, 120};

    auto& health = panel.AddChild<Slider>("health");
    health.AnchoredPosition = {0, 120};
    health.SizeDelta = {600, 40};
    health.SetValue(0.7f);
    auto& experience = panel.AddChild<Slider>("experience");
    experience.AnchoredPosition = {0, 60};
    experience.SizeDelta = {600, 24};
    experience.FillColor = {0.30f, 0.65f, 1.0f, 1.0f};
    experience.SetValue(0.35f);

    sample.Play = &panel.AddChild<Button>("play");
    sample.Play->AnchoredPosition = {0, -100};
    sample.Play->SizeDelta = {420, 120};
    sample.Play->Color = {0.16f, 0.62f, 0.30f, 1.0f};
    (void)sample.Play->OnClick.AddListener([&sample] { ++sample.Clicks; });
    auto& label = sample.Play->AddChild<Text>("label");
    label.AnchorMin = {0, 0};
    label.AnchorMax = {1, 1};
    label.SizeDelta = {0, 0};
    label.Value = "Play";
    label.FontSize = 56;

    auto& marks = panel.AddChild<LayoutGroup>("marks", UiAxis::Horizontal);
    marks.AnchoredPosition = {0, -280};
    marks.SizeDelta = {5 * 48 + 4 * 16, 48};
    marks.Spacing = 16;
    for (int i = 0; i < 5; ++i) {
        marks.AddChild<Toggle>("mark").SetIsOnWithoutNotify(i < 3);
    }
    // A clipped list of cards on the right, the second one scaled up as a highlight.
    auto& list = canvas.Root().AddChild<ScrollView>("list");
    list.AnchorMin = list.AnchorMax = list.Pivot = {1.0f, 0.5f};
    list.AnchoredPosition = {-40, 0};
    list.SizeDelta = {300, 500};
    list.Content().Padding = {16, 16, 16, 16};
    list.Content().Spacing = 16;
    for (int i = 0; i < 6; ++i) {
        auto& card = list.Content().AddChild<Image>("card");
        card.SizeDelta.y = 140;
        card.CornerRadius = 20;
        card.Color = {0.93f, 0.55f, 0.20f, 1.0f};
        card.LocalScale = glm::vec2(i == 1 ? 1.06f : 1.0f);
        auto& name = card.AddChild<Text>("name");
        name.AnchorMin = {0, 0};
        name.AnchorMax = {1, 1};
        name.SizeDelta = {-24, 0};
        name.Value = fmt::format("Upgrade {}", i + 1);
        name.Alignment = TextAlignment::Left;
    }
    auto& locked = canvas.Root().AddChild<Button>("locked");
    locked.AnchorMin = locked.AnchorMax = locked.Pivot = {0.0f, 0.5f};
    locked.AnchoredPosition = {40, 0};
    locked.SizeDelta = {300, 96};
    locked.Interactable = false;
    ui.Update(0.0f);
}

struct Frame {
    std::vector<unsigned char> Rgb;  // rows bottom to top, as GL reads them
    [[nodiscard]] glm::vec3 At(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x)) * 3;
        return glm::vec3(Rgb[i], Rgb[i + 1], Rgb[i + 2]) / 255.0f;
    }
};

void SavePpm(const Frame& frame, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << Width << " " << Height << "\n255\n";
    for (int y = Height - 1; y >= 0; --y) {
        out.write(reinterpret_cast<const char*>(&frame.Rgb[static_cast<std::size_t>(y) * Width * 3]), Width * 3);
    }
}

SDL_Event MouseButton(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// An SDL window with an OpenGL 3.3 core context, current on this thread, on the private Xvfb
// display; closed with SDL at the end of the scope.
struct GlWindow {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;

    explicit GlWindow(const char* title)
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        Window = SDL_CreateWindow(title, 0, 0, Width, Height, SDL_WINDOW_OPENGL);
        Context = Window ? SDL_GL_CreateContext(Window) : nullptr;
        if (Context)
            VostremarTest::XvfbDisplay::KeepLibrariesLoaded();
    }
    ~GlWindow()
    {
        if (Context)
            SDL_GL_DeleteContext(Context);
        if (Window)
            SDL_DestroyWindow(Window);
        SDL_Quit();
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
};

// The whole window as GL reads it back.
Frame ReadFrame()
{
    Frame frame;
    frame.Rgb.resize(static_cast<std::size_t>(Width) * Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, frame.Rgb.data());
    return frame;
}

TEST(UiPresenter, DrawsSampleCanvasAndRoutesWindowClicks)
{
    std::string error;
    if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
        GTEST_SKIP() << "no Xvfb: " << error;
    const VostremarTest::DriverAllocationsIgnored driverAllocations;
    GlWindow gl("ui");
    ASSERT_NE(gl.Context, nullptr) << SDL_GetError();
    SDL_Window* window = gl.Window;
    SDL_GLContext context = gl.Context;
    {
        UiContext ui;
        SampleScreen sample;
        BuildSample(ui, sample);
        auto presenter = UiPresenter::Create(ui, {window, context});
        ASSERT_NE(presenter, nullptr);
        EXPECT_FALSE(presenter->UsingFallbackFont());

        glClearColor(0.25f, 0.28f, 0.25f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        presenter->Render();
        const Frame frame = ReadFrame();
        SavePpm(frame, std::filesystem::temp_directory_path() / "vostremar_ui_presenter.ppm");

        // Screen 960x540 is half the reference: canvas units map to half a pixel.
        const glm::vec3 background = frame.At(10, 10);
        EXPECT_NEAR(background.g, 0.28f, 0.02f) << "outside the panel the cleared scene shows";
        const glm::vec3 panel = frame.At(250, 100);
        EXPECT_NEAR(panel.b, 0.92f * 0.16f + 0.08f * 0.25f, 0.03f);
        const glm::vec3 button = frame.At(480 - 80, 270 - 50 + 12);
        EXPECT_GT(button.g, button.r + 0.2f) << "the green play button";
        int bright = 0;
        // The title's line: canvas y 830 +- 24 units, centred, at half a pixel per unit.
        for (int y = 415 - 24; y < 415 + 24; ++y) {
            for (int x = 480 - 150; x < 480 + 150; ++x) {
                bright += frame.At(x, y).r > 0.8f ? 1 : 0;
            }
        }
        EXPECT_GT(bright, 300) << "the title's glyphs";
        EXPECT_LT(bright, 300 * 48 / 2) << "glyphs, not a filled block";
        const glm::vec3 healthFill = frame.At(480 - 100, 270 + 60);
        const glm::vec3 healthEmpty = frame.At(480 + 130, 270 + 60);
        EXPECT_GT(healthFill.r, 0.6f);
        EXPECT_LT(healthEmpty.r, 0.3f);

        // Window coordinates are top-left: the button centre is (480, 270 + 50).
        const SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, 480, 320);
        const SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, 480, 320);
        EXPECT_TRUE(presenter->HandleEvent(&down));
        EXPECT_TRUE(presenter->HandleEvent(&up));
        EXPECT_EQ(sample.Clicks, 1);
        // Nothing of the list is drawn below its viewport (canvas y 290, pixel 145).
        const glm::vec3 belowList = frame.At(960 - 20 - 75, 120);
        EXPECT_LT(belowList.r, 0.4f) << "the scroll view clips its cards";
        const glm::vec3 card = frame.At(960 - 20 - 75, 270 + 125 - 8 - 35);
        EXPECT_GT(card.r, 0.8f) << "the first card";

        // A tap clicks once: the mouse events SDL makes from the touch are ignored.
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = 480.0f / Width;
        finger.tfinger.y = 320.0f / Height;
        EXPECT_TRUE(presenter->HandleEvent(&finger));
        SDL_Event touchMouse = MouseButton(SDL_MOUSEBUTTONDOWN, 480, 320);
        touchMouse.button.which = SDL_TOUCH_MOUSEID;
        EXPECT_FALSE(presenter->HandleEvent(&touchMouse));
        finger.type = SDL_FINGERUP;
        EXPECT_TRUE(presenter->HandleEvent(&finger));
        touchMouse.type = SDL_MOUSEBUTTONUP;
        EXPECT_FALSE(presenter->HandleEvent(&touchMouse));
        EXPECT_EQ(sample.Clicks, 2);

        // Gamepad buttons are the input source's: the presenter leaves them alone.
        SDL_Event pad{};
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        EXPECT_FALSE(presenter->HandleEvent(&pad));

        // The focus ring: drawn round the focused button only while the focus is shown, and
        // gone again once the mouse moves. Its line runs about 4 pixels left of the button.
        const auto ringAt = [&] {
            glClear(GL_COLOR_BUFFER_BIT);
            presenter->Render();
            const glm::vec3 ring = ReadFrame().At(480 - 105 - 4, 220);
            return ring.r > 0.8f && ring.g > 0.6f && ring.b < 0.45f;
        };
        EXPECT_FALSE(ringAt()) << "no ring before a key was used";
        ASSERT_TRUE(ui.Navigate(NavigationDirection::Down));
        ASSERT_EQ(ui.Focused(), sample.Play) << "the first clickable widget from the top";
        EXPECT_TRUE(ringAt());
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = 100;
        motion.motion.y = 100;
        (void)presenter->HandleEvent(&motion);
        motion.motion.x = 140;
        (void)presenter->HandleEvent(&motion);
        EXPECT_FALSE(ringAt()) << "the mouse took over";
        EXPECT_EQ(sample.Clicks, 2) << "showing and hiding the focus clicks nothing";

        const SDL_Event missDown = MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
        EXPECT_FALSE(presenter->HandleEvent(&missDown)) << "the scene gets presses outside the UI";

        // While the game captures a control to bind, every press goes to the game, even one
        // on a button, and clicks nothing.
        ui.SetCapturingInput(true);
        EXPECT_FALSE(presenter->HandleEvent(&down));
        EXPECT_FALSE(presenter->HandleEvent(&up));
        EXPECT_FALSE(presenter->HandleEvent(&pad));
        EXPECT_EQ(sample.Clicks, 2);
        ui.SetCapturingInput(false);
        EXPECT_TRUE(presenter->HandleEvent(&down));
        EXPECT_TRUE(presenter->HandleEvent(&up));
        EXPECT_EQ(sample.Clicks, 3) << "and the UI has its presses back after";
    }
}

// Bright pixels (red above 0.8) in a box of the frame.
int BrightPixels(const Frame& frame, int x0, int y0, int x1, int y1)
{
    int bright = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            bright += frame.At(x, y).r > 0.8f ? 1 : 0;
    return bright;
}

// With the icon font a text's Icon glyph is drawn (a filled heart, many pixels); without it,
// the text's Value (a thin plus sign, few). An outlined title gets a dark rim that a plain one
// lacks over the same mid-grey scene.
TEST(UiPresenter, IconGlyphsNeedTheIconFontAndOutlinesRimTheLetters)
{
    std::string error;
    if (VostremarTest::XvfbDisplay::Shared(error) == nullptr)
        GTEST_SKIP() << "no Xvfb: " << error;
    const std::string iconFont = UiPresenterDesc {}.IconFontPath;
    if (!std::filesystem::is_regular_file(iconFont))
        GTEST_SKIP() << "the icon font is not installed: " << iconFont;
    const VostremarTest::DriverAllocationsIgnored driverAllocations;
    GlWindow gl("icons");
    ASSERT_NE(gl.Context, nullptr) << SDL_GetError();

    struct Case {
        std::string IconFontPath;
        bool HasIcons;
    };
    const Case cases[] = {{iconFont, true}, {"/nonexistent/icons.ttf", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.IconFontPath);
        UiContext ui;
        Canvas& canvas = ui.CreateCanvas("icons");
        auto& icon = canvas.Root().AddChild<Text>("icon");
        icon.Value = "+";
        icon.Icon = "\xee\xa1\xbd"; // U+E87D, a heart
        icon.FontSize = 240;
        icon.Shadow = false;
        icon.AnchoredPosition = {-500, 0};
        icon.SizeDelta = {300, 300};
        for (const bool outlined : {true, false}) {
            auto& title = canvas.Root().AddChild<Text>(outlined ? "outlined" : "plain");
            title.Value = "III";
            title.FontSize = 200;
            title.Shadow = false;
            title.Outline = outlined ? 8.0f : 0.0f;
            title.AnchoredPosition = {outlined ? 200.0f : 600.0f, 0};
            title.SizeDelta = {300, 300};
        }
        ui.Update(0.0f);
        UiPresenterDesc desc {gl.Window, gl.Context};
        desc.IconFontPath = c.IconFontPath;
        auto presenter = UiPresenter::Create(ui, desc);
        ASSERT_NE(presenter, nullptr);
        EXPECT_EQ(presenter->HasIconFont(), c.HasIcons);

        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        presenter->Render();
        const Frame frame = ReadFrame();

        // Half a pixel per canvas unit: the icon's box is 150 px square around (230, 270).
        const int iconPixels = BrightPixels(frame, 230 - 75, 270 - 75, 230 + 75, 270 + 75);
        EXPECT_GT(iconPixels, 0) << "something is drawn in either case";
        if (c.HasIcons)
            EXPECT_GT(iconPixels, 4000) << "the heart glyph";
        else
            EXPECT_LT(iconPixels, 2500) << "the plus sign";
        auto darkPixels = [&frame](int centreX) {
            int dark = 0;
            for (int y = 270 - 75; y < 270 + 75; ++y)
                for (int x = centreX - 75; x < centreX + 75; ++x)
                    dark += frame.At(x, y).r < 0.2f ? 1 : 0;
            return dark;
        };
        EXPECT_GT(darkPixels(480 + 100), 500) << "the outlined title's rim";
        EXPECT_EQ(darkPixels(480 + 300), 0) << "no rim without an outline";
    }
}

} // namespace
