#include "app/EngineServices.h"

#include "app/BotPlayer.h"
#include "app/ReplayRun.h"
#include "app/ReplaySession.h"
#include "app/SavedReplays.h"

#include "engine/ads/AdService.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiNavigator.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace Vostremar::App {

namespace {

Engine::PlatformSettings PlatformSettingsOf(const Options& options)
{
    Engine::PlatformSettings settings;
    settings.DataFolderOverride = options.DataDir;
    settings.IsMobile = options.Mobile;
    settings.IsDevelopmentBuild = options.Dev;
    return settings;
}

// The system environment, except that a replay's recorded locale stands in for the system's.
Engine::EnvironmentLookup EnvironmentOf(const Options& options)
{
    if (!options.LocaleOverride)
        return Engine::SystemEnvironment();
    return [locale = *options.LocaleOverride](const char* name) -> const char* {
        const std::string_view key(name);
        if (key == "LC_ALL" || key == "LC_MESSAGES" || key == "LANG")
            return locale.c_str();
        return std::getenv(name);
    };
}

Engine::AdSettings AdSettingsOf(const Options& options)
{
    Engine::AdSettings settings;
    const std::string mode = options.Ads.empty() ? (options.Headless ? "reward" : "interactive") : options.Ads;
    settings.Mode = Engine::ParseAdMode(mode).value_or(Engine::AdMode::WatchToEnd);
    return settings;
}

// Opening OpenAL on a machine without any sound output fills the terminal with the sound
// library's own errors; look for a card or a sound server first and stay silent without one.
// An output chosen for the sound library itself (a driver list or a configuration file, such
// as its wave writer) is taken as it is.
bool SoundOutputPresent()
{
    for (const char* chosen : {"ALSOFT_DRIVERS", "ALSOFT_CONF"})
        if (const char* value = std::getenv(chosen); value && *value)
            return true;
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error) && !std::filesystem::is_empty("/dev/snd", error))
        return true;
    if (std::getenv("PULSE_SERVER"))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / socket, error))
                return true;
    return false;
}

} // namespace

EngineServices::EngineServices(const Options& options)
    : _platform(std::make_unique<Engine::Platform>(PlatformSettingsOf(options), EnvironmentOf(options)))
{
    Engine::AudioDeviceDesc audio;
    audio.Silent = options.Headless;
    if (!options.Headless && !SoundOutputPresent()) {
        Engine::Log::Warn("No sound card or sound server found; the game runs without sound");
        audio.Silent = true;
    }
    _audio = std::make_unique<Engine::AudioDevice>(audio);
    _sounds = std::make_unique<Engine::SoundLibrary>(*_audio);
    _input = std::make_unique<Engine::InputState>();
    auto scripted = std::make_unique<Engine::ScriptedInputSource>();
    if (options.HoldFire) {
        // The cursor right of the middle of the view, the button held from the start.
        scripted->MoveMouse(HoldFireAim);
        scripted->PressMouse(Engine::MouseButton::Left);
    }
    _scripted = std::move(scripted);
    _source = _scripted.get();
    _ui = std::make_unique<Engine::UiContext>();
    _navigator = std::make_unique<Engine::UiNavigator>();
    (void)_platform->EnsureDataFolder();
    _services = std::make_unique<Engine::GameServices>(_platform->DataFile("services.sqlite"));
    _ads = std::make_unique<Engine::AdService>(AdSettingsOf(options));
    _replays = std::make_unique<SavedReplays>(_platform->DataFile("replays"), options.Seed, options.ContentDir, *_platform);
}

EngineServices::~EngineServices() = default;

void EngineServices::Attach(Engine::Runtime& runtime)
{
    runtime.SetService(_platform.get());
    runtime.SetService(_audio.get());
    runtime.SetService(_sounds.get());
    runtime.SetService(_input.get());
    runtime.SetService(_ui.get());
    runtime.SetService(_services.get());
    runtime.SetService(_ads.get());
    runtime.SetService<Engine::ReplayLibrary>(_replays.get());
    runtime.BeforeFrame = [this, &runtime] { BeforeFrame(runtime); };
}

void EngineServices::SetRecorder(ReplayRecorder* recorder)
{
    _recorder = recorder;
    _replays->SetRecorder(recorder);
    if (recorder)
        _ui->SetInputObserver([recorder](const Engine::UiInputEvent& event) { recorder->Hear(event); });
    else
        _ui->SetInputObserver({});
}

void EngineServices::StartRecording(const Options& options)
{
    if (_player || _sessionRecorder || options.Stress)
        return;
    ReplayHeader header;
    std::string error;
    if (!MakeRecordingHeader(options, *_platform, header, error)) {
        Engine::Log::Warn("This session is not recorded, so its replay cannot be saved: {}", error);
        return;
    }
    _sessionRecorder = std::make_unique<ReplayRecorder>(std::move(header));
    SetRecorder(_sessionRecorder.get());
}

void EngineServices::BeforeFrame(Engine::Runtime& runtime)
{
    // Before anything of the new frame: a save holds the frames that have ended.
    _replays->SaveIfAsked(runtime);
    const float unscaledDeltaSeconds = runtime.GetTime().UnscaledDeltaTime();
    if (_player) {
        _input->BeginFrame();
        _player->ApplyInput(runtime, *_input, *_ui);
    } else if (_source) {
        _input->Update(*_source);
        // The menu keys become focus moves before anything reads the frame's input. A replay
        // skips this: the moves are among its recorded UI calls, the keys' effects in its input.
        _navigator->Step(*_input, *_ui, unscaledDeltaSeconds);
    }
    _platform->Links().ReapFinished();
    _ads->Poll(unscaledDeltaSeconds);
    const int replies = _player ? _player->PollServices(*_services) : _services->Poll();
    if (_recorder)
        _recorder->AddFrame(runtime, *_input, *_ui, replies);
    _audio->Update(unscaledDeltaSeconds);
    _ui->Update(unscaledDeltaSeconds);
}

} // namespace Vostremar::App
