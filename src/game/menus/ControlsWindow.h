#pragma once

#include "engine/input/ActionMap.h"
#include "game/core/ControlBindings.h"
#include "game/menus/MenuWindows.h"

#include <array>
#include <optional>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The controls window, opened from the settings: every action with its two keyboard and mouse
// bindings and its two gamepad bindings. Choosing a cell waits for the next key or mouse
// button (or gamepad button or stick push, for a gamepad cell) and binds it; Escape cancels.
// A control already bound elsewhere swaps places with the cell's old binding. Every change
// reaches the profile, and the profile the disk, at once.
class ControlsWindow final : public MenuWindow {
public:
    using Row = std::array<Engine::Button*, Engine::ActionMap::SlotCount>;
    // A stick must be pushed past half way (squared: 0.25) to be taken as the new binding.
    static constexpr float ChoosePushSquared = 0.25f;

    std::array<Row, ControlActionCount> Cells {}; // authored: one button per action and slot
    Engine::Text* Prompt = nullptr;               // what the window waits for, or what a swap did

    void Show();
    // Hides the window; a choice still open is cancelled.
    void Hide();
    // Waits for the control to bind to the slot (a click on its cell). Another cell chosen
    // meanwhile takes the wait over.
    void Choose(ControlAction action, int slot);
    // Every action back to its default bindings, saved at once.
    void ResetToDefaults();
    [[nodiscard]] bool IsChoosing() const { return _choosing.has_value(); }
    // Each cell's caption <- its binding (the cell being chosen shows that it waits).
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void AfterFade() override;
    void OnDestroy() override { EndChoice(); }

private:
    void TakePress();
    void EndChoice();

    std::optional<Engine::ActionMap::Place> _choosing;
    bool _armed = false; // the frame of the click that chose the cell has passed
};

// The height of the window's panel on the menus' reference canvas (its rows take 1740 of the
// width).
inline constexpr float ControlsWindowHeight = 1000.0f;

// Builds the window's rows, prompt and buttons on its panel; the object is the window's own,
// and holds the buttons' actions.
ControlsWindow& BuildControlsWindow(ControlsWindow& window, Engine::SceneObject& object, Engine::Image& panel);

} // namespace Zelvorin::Vostremar
