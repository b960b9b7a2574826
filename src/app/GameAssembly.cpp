/*
 * Assembles one run of the game: Create seeds the shared random source and loads the content, then
 * the constructor attaches the services to the runtime and registers the scenes. A drawing side
 * follows, from UseHeadlessDrawing or OpenWindow, and LoadScene starts the session's recording
 * ahead of the scene load. The localization manager is global state, so the constructor and
 * destructor set and clear its platform as a pair.
 */
#include "app/GameAssembly.h"

#include "app/WindowLoop.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Random.h"
#include "foundation/Content/ContentFile.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/assembly/GameScenes.h"

namespace Vostremar::App {

struct GameAssembly::HeadlessDrawing {
    Engine::HeadlessRenderer Renderer;
    // Built from Renderer, so it must stay declared after it.
    Engine::Graphics Graphics {Renderer};
};

std::unique_ptr<GameAssembly> GameAssembly::Create(const Options& options, std::string& error)
{
    Engine::Random::Game().Seed(options.Seed);
    Zelvorin::Vostremar::GameContent content;
    try {
        content = Zelvorin::Vostremar::LoadGameContent(options.ContentFolder());
    } catch (const Zelvorin::ContentError& failure) {
        error = failure.what();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot call.
    return std::unique_ptr<GameAssembly>(new GameAssembly(options, std::move(content)));
}

GameAssembly::GameAssembly(const Options& options, Zelvorin::Vostremar::GameContent content)
    : _options(options), _content(std::move(content)), _services(options)
{
    Zelvorin::LocalizationManager::UsePlatform(&_services.GetPlatform());
    _services.Attach(_runtime);
    Zelvorin::Vostremar::RegisterGameScenes(_runtime, _content);
}

GameAssembly::~GameAssembly()
{
    // The runtime (a member declared last) takes the scene down after this, before the
    // services and the drawing it uses.
    Zelvorin::LocalizationManager::UsePlatform(nullptr);
    Zelvorin::LocalizationManager::ChooseLanguage({});
}

void GameAssembly::UseHeadlessDrawing()
{
    _headless = std::make_unique<HeadlessDrawing>();
    _runtime.SetService(&_headless->Graphics);
    _runtime.Draw = [this] { _headless->Graphics.Draw(_runtime.GetTime().DeltaTime()); };
}

bool GameAssembly::OpenWindow()
{
    _window = std::make_unique<WindowSession>();
    if (_window->Open(_services, _runtime))
        return true;
    // Drops the session that failed to open, so Window() goes back to null.
    _window.reset();
    return false;
}

bool GameAssembly::LoadScene(int index)
{
    _services.StartRecording(_options);
    return _runtime.LoadSceneNow(index);
}

Engine::Graphics& GameAssembly::Graphics() { return *_runtime.GetService<Engine::Graphics>(); }

} // namespace Vostremar::App
