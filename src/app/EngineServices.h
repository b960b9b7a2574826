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
class UiNavigator;
} // namespace Engine

namespace Vostremar::App {

class ReplayPlayer;
class ReplayRecorder;
class SavedReplays;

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
    // Records every frame as the game reads it (not owned; null stops it).
    void SetRecorder(ReplayRecorder* recorder);
    // Starts recording the session in memory, so that the lose screen can save its replay: the
    // header says how the session started (its options and the profile as it is on disk now).
    // Nothing is recorded while a replay plays or a stress run measures. Called once, before
    // the first scene loads; a header that cannot be made is logged and nothing recorded.
    void StartRecording(const Options& options);
    // The session's own recorder, or null.
    [[nodiscard]] ReplayRecorder* SessionRecorder() { return _sessionRecorder.get(); }
    [[nodiscard]] SavedReplays& Replays() { return *_replays; }
    // Plays a recording back in place of the input source and the services' own timing (not
    // owned); the frame loop advances it before each frame.
    void SetPlayer(ReplayPlayer* player) { _player = player; }

    [[nodiscard]] Engine::Platform& GetPlatform() { return *_platform; }
    [[nodiscard]] Engine::AudioDevice& Audio() { return *_audio; }
    [[nodiscard]] Engine::InputState& Input() { return *_input; }
    [[nodiscard]] Engine::UiContext& Ui() { return *_ui; }

private:
    void BeforeFrame(Engine::Runtime& runtime);

    std::unique_ptr<Engine::Platform> _platform;
    std::unique_ptr<Engine::AudioDevice> _audio;
    std::unique_ptr<Engine::SoundLibrary> _sounds;
    std::unique_ptr<Engine::InputState> _input;
    std::unique_ptr<Engine::IInputSource> _scripted;
    Engine::IInputSource* _source = nullptr;
    ReplayRecorder* _recorder = nullptr;
    std::unique_ptr<ReplayRecorder> _sessionRecorder;
    ReplayPlayer* _player = nullptr;
    std::unique_ptr<Engine::UiContext> _ui;
    std::unique_ptr<Engine::UiNavigator> _navigator;
    std::unique_ptr<Engine::GameServices> _services;
    std::unique_ptr<Engine::AdService> _ads;
    std::unique_ptr<SavedReplays> _replays;
};

} // namespace Vostremar::App
