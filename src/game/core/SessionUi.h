#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Canvas;
class Image;
class Text;
class UiContext;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Destroys its canvas when its scene object goes, so a reloaded scene starts with none of the
// previous run's screens. The UI context outlives every scene.
class OwnedCanvas final : public Engine::Component {
public:
    Engine::Canvas* Value = nullptr;

protected:
    void OnDestroy() override;
};

// Small builders for the widgets of the in-run screens. Positions are canvas units of the
// 1920 x 1080 reference canvas.
namespace SessionUi {

inline constexpr Engine::UiColor PanelColor {0.10f, 0.12f, 0.16f, 0.94f};
inline constexpr Engine::UiColor AccentColor {0.96f, 0.75f, 0.20f, 1.0f};
inline constexpr Engine::UiColor DangerColor {0.78f, 0.22f, 0.20f, 1.0f};
inline constexpr Engine::UiColor ButtonColor {0.20f, 0.45f, 0.85f, 1.0f};
inline constexpr Engine::UiColor MutedButtonColor {0.30f, 0.33f, 0.38f, 1.0f};

// Makes the widget cover its parent.
void Stretch(Engine::Widget& widget);
// Anchors the widget at one point of its parent (anchor and pivot alike), offset and sized.
void Place(Engine::Widget& widget, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);

Engine::Image& Backdrop(Engine::Widget& parent, Engine::UiColor color);
Engine::Image& Card(Engine::Widget& parent, glm::vec2 size);
Engine::Text& Label(Engine::Widget& parent, const std::string& name, const std::string& text, float fontSize,
    Engine::TextAlignment alignment = Engine::TextAlignment::Center);
// A button with a centred caption that calls onClick.
Engine::Button& CaptionButton(Engine::Widget& parent, const std::string& name, const std::string& caption,
    Engine::UiColor color, std::function<void()> onClick);

} // namespace SessionUi

} // namespace Zelvorin::Vostremar
