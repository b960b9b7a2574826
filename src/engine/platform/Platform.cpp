/*
 * Puts the data folder, preferences, system language and link opening behind one object, with file
 * paths built on a folder resolved at construction and the language looked up through the stored
 * environment.
 */
#include "engine/platform/Platform.h"

namespace Engine {

namespace {

constexpr const char* PreferencesFileName = "profile.prefs";

} // namespace

// Members initialise in declaration order: _dataFolder and _linkOpener read the stored _settings
// and _environment, since the parameters are already moved from.
Platform::Platform(PlatformSettings settings, EnvironmentLookup environment)
    : _settings(std::move(settings)),
      _environment(std::move(environment)),
      _dataFolder(ResolveUserDataFolder(_settings.DataFolderOverride, _environment)),
      _linkOpener(_settings.LinkOpenerProgram)
{
}

bool Platform::EnsureDataFolder() const
{
    return EnsureFolder(_dataFolder);
}

std::filesystem::path Platform::DataFile(std::string_view name) const
{
    return _dataFolder / name;
}

PreferenceStore& Platform::Preferences()
{
    if (!_preferences)
        _preferences = std::make_unique<PreferenceStore>(DataFile(PreferencesFileName));
    return *_preferences;
}

SystemLanguage Platform::Language() const
{
    return DetectSystemLanguage(_environment);
}

std::string Platform::LanguageCode() const
{
    return LanguageCodeOfLocale(MessagesLocale(_environment));
}

OpenLinkResult Platform::OpenLink(std::string_view url)
{
    return _linkOpener.Open(url);
}

} // namespace Engine
