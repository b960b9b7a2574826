#pragma once

#include "app/EngineServices.h"
#include "app/Options.h"
#include "engine/scene/Runtime.h"
#include "game/assembly/GameContent.h"

#include <memory>
#include <string>

namespace Engine {
class Graphics;
class HeadlessRenderer;
class IInputSource;
} // namespace Engine

namespace Vostremar::App {

class WindowSession;

// The game as one run of the binary assembles it: the authored content, the engine services
// made from the command line, the runtime with the three scenes registered, and the drawing
// side (a window or a headless renderer). The binary and the tests both build it, so what the
// tests drive is the game that ships.
class GameAssembly {
public:
    // Reads the content (from options.ContentDir when set) and builds the services and the
    // runtime. A broken content file gives null and the reason in `error`.
    [[nodiscard]] static std::unique_ptr<GameAssembly> Create(const Options& options, std::string& error);
    ~GameAssembly();
    GameAssembly(const GameAssembly&) = delete;
    GameAssembly& operator=(const GameAssembly&) = delete;

    // Draws through a renderer that only counts what it would draw.
    void UseHeadlessDrawing();
    // Opens the window and draws into it; false (said on stderr) without a display or GL 3.3.
    [[nodiscard]] bool OpenWindow();
    // Replaces the input source (a bot, a test's script); not owned, kept alive by the caller
    // while frames run. The window's own source is the default once a window is open.
    void SetInputSource(Engine::IInputSource* source) { _services.SetInputSource(source); }
    // Loads a scene by index now (start-up); false for an unknown index. The first load starts
    // the session's recording (see EngineServices::StartRecording).
    [[nodiscard]] bool LoadScene(int index);

    [[nodiscard]] Engine::Runtime& Runtime() { return _runtime; }
    [[nodiscard]] EngineServices& Services() { return _services; }
    // The content read at start-up, which every scene is built from.
    [[nodiscard]] const Zelvorin::Vostremar::GameContent& Content() const { return _content; }
    [[nodiscard]] Engine::Graphics& Graphics();
    // The window session; null for a headless run.
    [[nodiscard]] WindowSession* Window() { return _window.get(); }
    [[nodiscard]] const Options& GetOptions() const { return _options; }

private:
    GameAssembly(const Options& options, Zelvorin::Vostremar::GameContent content);

    struct HeadlessDrawing;

    // Declared in this order so that the runtime, and every scene object with it, goes first.
    Options _options;
    Zelvorin::Vostremar::GameContent _content;
    EngineServices _services;
    std::unique_ptr<HeadlessDrawing> _headless;
    std::unique_ptr<WindowSession> _window;
    Engine::Runtime _runtime;
};

} // namespace Vostremar::App
