#pragma once

#include "engine/platform/LinkOpener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/platform/UserDataFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// What the app decides from its command line before the game starts.
struct PlatformSettings {
    std::filesystem::path DataFolderOverride; // --data-dir; empty for the XDG default
    bool IsMobile = false;                    // behave as on a phone (touch sticks, services buttons)
    bool IsDevelopmentBuild = false;          // --dev: debug keys, the double back-key quit
    std::string LinkOpenerProgram = "xdg-open";
};

// The game's view of the machine it runs on: its data folder and preferences, the system
// language, opening links, quitting, and the two identity flags. One per process, owned by
// the app; main thread only.
class Platform {
public:
    explicit Platform(PlatformSettings settings, EnvironmentLookup environment = SystemEnvironment());

    // The user data folder, resolved once at construction; not created until needed.
    [[nodiscard]] const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // Creates the data folder when missing; false (logged) when it cannot be created.
    [[nodiscard]] bool EnsureDataFolder() const;
    // A file inside the data folder.
    [[nodiscard]] std::filesystem::path DataFile(std::string_view name) const;

    // The preference store "profile.prefs" in the data folder, read on the first call.
    [[nodiscard]] PreferenceStore& Preferences();

    // Read from the environment on every call, never cached.
    [[nodiscard]] SystemLanguage Language() const;
    // The lower-case language code of the system locale ("de"), or empty when none is set.
    [[nodiscard]] std::string LanguageCode() const;

    // Opens a web link in the system browser; see LinkOpener::Open.
    [[nodiscard]] OpenLinkResult OpenLink(std::string_view url);
    // The programs started to open links: reaped every frame, their failures reported.
    [[nodiscard]] LinkOpener& Links() { return _linkOpener; }

    // Asks the app to end after the current frame; the frame loop reads QuitRequested.
    void RequestQuit() { _quitRequested = true; }
    [[nodiscard]] bool QuitRequested() const { return _quitRequested; }

    [[nodiscard]] bool IsMobile() const { return _settings.IsMobile; }
    [[nodiscard]] bool IsDevelopmentBuild() const { return _settings.IsDevelopmentBuild; }

private:
    PlatformSettings _settings;
    EnvironmentLookup _environment;
    std::filesystem::path _dataFolder;
    std::unique_ptr<PreferenceStore> _preferences;
    LinkOpener _linkOpener;
    bool _quitRequested = false;
};

} // namespace Engine
