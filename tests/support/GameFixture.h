#pragma once

// The game as the binary assembles it (the same content loading, engine services, scene
// builders and system lists, through app::GameAssembly), driven by a test: headless drawing,
// a scripted input source, a private data folder, and helpers to step frames, press the
// buttons a player sees, read the texts on screen and look at the game world.

#include "app/GameAssembly.h"
#include "app/Options.h"
#include "engine/ecs/World.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
class UiContext;
class Widget;
} // namespace Engine

namespace VostremarTest {

// How the game is started; the fields mirror the command line.
struct GameStart {
    int Scene = 0;                   // 0 menu, 1 game, 2 shop
    std::uint64_t Seed = 1;
    bool Mobile = false;
    bool Dev = false;
    std::string Ads = "reward";      // the advertisement's outcome
    std::filesystem::path DataDir {}; // empty: a fresh private folder, removed afterwards
    // A real window (needs a display, see XvfbDisplay) with the window's own SDL input; the
    // fixture falls back to headless drawing and its script when none opens (HasWindow()).
    bool Window = false;
};

class GameFixture {
public:
    static constexpr double FrameSeconds = VostremarTest::FrameSeconds;

    explicit GameFixture(const GameStart& start = {});
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    [[nodiscard]] bool HasWindow() const { return _game->Window() != nullptr; }
    // Runs frames of 1/60 s (in a window: its events, the frame, the swap).
    void Step(int frames = 1);
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / FrameSeconds + 0.5)); }
    // Runs frames until the condition holds (checked before each frame) or the limit passes;
    // returns whether it held.
    bool StepUntil(const std::function<bool()>& condition, int maximumFrames);

    // Every button on an active canvas that a pointer could press now, in draw order.
    [[nodiscard]] std::vector<Engine::Button*> ClickableButtons() const;
    // The first clickable button whose name or first text is `nameOrLabel`, or null.
    [[nodiscard]] Engine::Button* FindButton(const std::string& nameOrLabel) const;
    // Presses and releases the pointer over the button's centre (as a player's click, through
    // the UI's hit test) and runs one frame; false when the click reached no button.
    bool Press(const Engine::Button& button);
    // Finds and presses; false when no such button is up.
    bool Press(const std::string& nameOrLabel);
    // The first text inside a button, as a player reads it.
    [[nodiscard]] static std::string Label(const Engine::Button& button);
    // Every text on an active canvas, in draw order (icons, drawn as glyphs, left out).
    [[nodiscard]] std::vector<std::string> VisibleTexts() const;
    [[nodiscard]] bool Shows(const std::string& text) const;

    // The first scene object component of type T in the loaded scene, or null.
    template <class T>
    [[nodiscard]] T* Find() const
    {
        return Runtime().GetScene().FindFirst<T>();
    }
    // The game world of the loaded game scene.
    [[nodiscard]] static Engine::Ecs::World& World();
    // The player's entity in the game scene, or nullopt outside it.
    [[nodiscard]] std::optional<Engine::Ecs::Entity> Player() const;
    // A component of the player (asserted present).
    template <class T>
    [[nodiscard]] T& OfPlayer() const
    {
        const auto player = Player();
        EXPECT_TRUE(player.has_value()) << "no player in the loaded scene";
        return World().GetPool<T>().Get(player.value_or(Engine::Ecs::NullEntity));
    }
    // Entities that carry component T now.
    template <class T>
    [[nodiscard]] std::size_t Count() const
    {
        return World().GetPool<T>().Count();
    }

    [[nodiscard]] Engine::Runtime& Runtime() const { return _game->Runtime(); }
    [[nodiscard]] Engine::UiContext& Ui() const;
    [[nodiscard]] Engine::ScriptedInputSource& Input() { return _input; }
    [[nodiscard]] Vostremar::App::GameAssembly& Game() { return *_game; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return _dataDir; }
    [[nodiscard]] int SceneIndex() const { return Runtime().ActiveSceneIndex(); }

private:
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;
    Engine::ScriptedInputSource _input; // outlives the game that reads it
    std::unique_ptr<Vostremar::App::GameAssembly> _game;
};

} // namespace VostremarTest
