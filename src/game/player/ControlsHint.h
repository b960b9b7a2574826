#pragma once

#include "engine/scene/Component.h"
#include "game/core/ControlBindings.h"

#include <array>
#include <cstdint>
#include <string>

namespace Engine {
class Canvas;
class CanvasGroup;
class Text;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Which controls the hint explains: the ones the player is using now.
enum class ControlsDevice : std::uint8_t { KeyboardAndMouse, Gamepad, Touch };

// The first-run controls hint: four short lines (move, aim, fire, pause) in a panel at the
// bottom of the screen, faded in and out on real time. ControlsHintSystem decides when it is
// up and which device it speaks of. Registered for injection.
class ControlsHint final : public Engine::Component {
public:
    static constexpr std::size_t LineCount = 4;

    // The hint's lines for a device: move, aim, fire, pause, naming the player's bindings
    // where they are not the defaults (the touch sticks have none).
    [[nodiscard]] static std::array<std::string, LineCount> Lines(ControlsDevice device,
                                                                  const ControlBindings& bindings = ControlBindings::Current());

    // Authoring: the canvas (owned: destroyed with this object), its fading group and lines.
    void Bind(Engine::Canvas& canvas, Engine::CanvasGroup& group, std::array<Engine::Text*, LineCount> lines);

    bool IsShown = false;
    // Shows the lines for a device (rewritten only when the device changes).
    void Explain(ControlsDevice device);
    [[nodiscard]] float Alpha() const;
    [[nodiscard]] const std::array<Engine::Text*, LineCount>& Texts() const { return _lines; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasGroup* _group = nullptr;
    std::array<Engine::Text*, LineCount> _lines {};
    int _device = -1;
};

} // namespace Zelvorin::Vostremar
