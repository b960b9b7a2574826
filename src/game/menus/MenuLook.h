#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"
#include "game/core/ScreenFit.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class Scene;
class SceneObject;
class Canvas;
class CanvasGroup;
class Image;
class Text;
class UiContext;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The menus' shared look: a dark slate palette with a warm accent, big rounded buttons and
// panels with soft shadows, laid out on a 1920 x 1080 reference canvas.
namespace MenuPalette {
inline constexpr Engine::UiColor Backdrop {0.03f, 0.04f, 0.06f, 0.78f};
inline constexpr Engine::UiColor Panel {0.09f, 0.11f, 0.15f, 0.94f};
inline constexpr Engine::UiColor Card {0.14f, 0.17f, 0.22f, 1.0f};
inline constexpr Engine::UiColor Accent {0.96f, 0.62f, 0.16f, 1.0f};
inline constexpr Engine::UiColor Play {0.22f, 0.68f, 0.32f, 1.0f};
inline constexpr Engine::UiColor Neutral {0.24f, 0.30f, 0.40f, 1.0f};
inline constexpr Engine::UiColor Advert {0.55f, 0.32f, 0.78f, 1.0f};
inline constexpr Engine::UiColor Text {0.94f, 0.95f, 0.97f, 1.0f};
inline constexpr Engine::UiColor Dim {0.62f, 0.67f, 0.75f, 1.0f};
inline constexpr Engine::UiColor Gold {1.0f, 0.80f, 0.25f, 1.0f};
} // namespace MenuPalette

// A menu screen's canvas with one canvas group over all of it (what a CanvasGroupController
// fades). The canvas lives until its CanvasOwner's object is destroyed.
struct MenuCanvas {
    Engine::Canvas& Canvas;
    Engine::CanvasGroup& Group;
};
// The canvas fits the whole 1920 x 1080 reference into any window (FitWholeReference).
[[nodiscard]] MenuCanvas MakeMenuCanvas(Engine::UiContext& ui, std::string name, int sortOrder);

// Destroys a canvas together with the scene object it belongs to.
class CanvasOwner final : public Engine::Component {
public:
    Engine::Canvas* Canvas = nullptr;

protected:
    void OnDestroy() override;
};

// Place and Fill, which anchor the widgets, come with the screen fit.

[[nodiscard]] Engine::Image& AddPanel(Engine::Widget& parent, std::string name, Engine::UiColor color,
                                      float cornerRadius = 24.0f);
[[nodiscard]] Engine::Text& AddLabel(Engine::Widget& parent, std::string name, std::string value, float fontSize,
                                     Engine::TextAlignment alignment = Engine::TextAlignment::Center);
// A rounded button of the given size with its caption (a child text named "Caption").
[[nodiscard]] Engine::Button& AddButton(Engine::Widget& parent, std::string name, std::string caption,
                                        Engine::UiColor color, glm::vec2 size, float fontSize = 46.0f);
// The caption of a button made by AddButton, or null.
[[nodiscard]] Engine::Text* CaptionOf(Engine::Button& button);

// The scene object of a screen: it owns the canvas and, for a faded screen, its controller.
Engine::SceneObject& ScreenObject(Engine::Scene& scene, const std::string& name, const MenuCanvas& canvas, bool faded);
// Runs the action when the button is clicked, for as long as the object lives.
void Bind(Engine::SceneObject& object, Engine::Button& button, std::function<void()> action);
// A centred window: a dimmed backdrop that stops presses, a panel and its title.
Engine::Image& AddWindowPanel(const MenuCanvas& canvas, const std::string& title, glm::vec2 size);

} // namespace Zelvorin::Vostremar
