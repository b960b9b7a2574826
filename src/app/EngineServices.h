#pragma once

#include "app/Options.h"

#include <memory>

namespace Engine {
class AdService;
class AudioDevice;
class GameServices;
class IInputSource;
class InputState;
class Platform;
class Runtime;
class SoundLibrary;
class UiContext;
} // namespace Engine

namespace Vostremar::App {

// The engine services of one run of the game, made from the command line and handed to the
// runtime by type. Their per-frame work (input, replies of outside services, audio, UI) runs
// at the beginning of every frame.
class EngineServices {
public:
    explicit EngineServices(const Options& options);
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    // Registers every service with the runtime and hooks their per-frame work to it.
    void Attach(Engine::Runtime& runtime);
    // Replaces the input source (the window's SDL source, the bot); not owned.
    void SetInputSource(Engine::IInputSource* source) { _source = source; }

    [[nodiscard]] Engine::Platform& GetPlatform() { return *_platform; }
    [[nodiscard]] Engine::AudioDevice& Audio() { return *_audio; }
    [[nodiscard]] Engine::InputState& Input() { return *_input; }
    [[nodiscard]] Engine::UiContext& Ui() { return *_ui; }

private:
    void BeforeFrame(float unscaledDeltaSeconds);

    std::unique_ptr<Engine::Platform> _platform;
    std::unique_ptr<Engine::AudioDevice> _audio;
    std::unique_ptr<Engine::SoundLibrary> _sounds;
    std::unique_ptr<Engine::InputState> _input;
    std::unique_ptr<Engine::IInputSource> _scripted;
    Engine::IInputSource* _source = nullptr;
    std::unique_ptr<Engine::UiContext> _ui;
    std::unique_ptr<Engine::GameServices> _services;
    std::unique_ptr<Engine::AdService> _ads;
};

} // namespace Vostremar::App
