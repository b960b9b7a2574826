#pragma once

#include "engine/input/IInputSource.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputTypes.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Graphics;
class ScreenView;
class UiContext;
struct SeenThing;
} // namespace Engine

namespace Vostremar::App {

// The keyboard and mouse controls the bot plays with: the player's, so that the bot plays on
// a profile whose controls were moved. Keys and mouse buttons only; anything else is not held.
struct BotControls {
    Engine::InputBinding Up = Engine::InputBinding::Of(Engine::Key::W);
    Engine::InputBinding Down = Engine::InputBinding::Of(Engine::Key::S);
    Engine::InputBinding Left = Engine::InputBinding::Of(Engine::Key::A);
    Engine::InputBinding Right = Engine::InputBinding::Of(Engine::Key::D);
    Engine::InputBinding Fire = Engine::InputBinding::Of(Engine::MouseButton::Left);
};

struct BotSettings {
    bool AcceptOneMoreAttempt = true; // watch the advertisement for a second life, or decline
    bool UseSticks = false;           // play with the on-screen sticks instead of keys and mouse
    bool StandAndFire = false;        // stand still and hold the trigger at HoldFireAim; still answer screens
    // Asked at every look for the controls to use (they change with the profile); the
    // defaults above when empty.
    std::function<BotControls()> Controls;
};

// Where a character that stands and fires one way points: right of the middle of a 1280 x 720 view.
inline constexpr glm::vec2 HoldFireAim {1000.0f, 360.0f};

// A player that plays the way a sensible newcomer would: it aims at the nearest enemy and
// holds the trigger, keeps its distance from the crowd, walks to pick-ups when it is safe, and
// answers the screens. It sees only what is drawn (labelled things on screen and the buttons
// of the UI) and acts only through the keyboard, mouse and sticks, like a person.
class BotPlayer final : public Engine::IInputSource {
public:
    BotPlayer(const Engine::Graphics& graphics, Engine::UiContext& ui, BotSettings settings);
    void Fill(Engine::InputState& state) override;

private:
    struct View {
        std::optional<glm::vec3> Player;
        std::vector<glm::vec3> Enemies;
        std::vector<glm::vec3> Pickups;
        std::vector<glm::vec2> EnemyScreenPoints;
    };
    // Fills _view with what is on screen this frame (its lists keep their capacity).
    void Look();
    [[nodiscard]] static std::optional<glm::vec3> OnGround(const Engine::ScreenView& screen, const glm::vec2& screenPoint);
    [[nodiscard]] glm::vec2 ChooseMovement(const View& view) const;
    void Steer(Engine::InputState& state, const glm::vec2& direction);
    void Aim(Engine::InputState& state, const View& view);
    bool AnswerScreens(Engine::InputState& state);
    // Holds or lets go of a key or mouse button (nothing for any other binding).
    static void SetControl(Engine::InputState& state, Engine::InputBinding control, bool held);
    void HoldFire(Engine::InputState& state, bool held);
    // Takes the controls of the moment, letting go of any that moved.
    void RefreshControls(Engine::InputState& state);

    const Engine::Graphics* _graphics;
    Engine::UiContext* _ui;
    BotSettings _settings;
    BotControls _controls;
    int _frame = 0;
    int _readingSince = -1; // frame since which a screen's button has been on view
    std::vector<Engine::SeenThing> _seen;
    std::vector<Engine::Button*> _buttons;
    View _view;
};

} // namespace Vostremar::App
