#include "game/core/DeviceSettings.h"

#include "engine/platform/PreferenceStore.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

// A flag is kept as an integer; anything but zero reads as true, as for the profile's others.
bool ReadFlag(const Engine::PreferenceStore& store, const char* key, bool defaultValue)
{
    return store.GetInt(key, defaultValue ? 1 : 0) != 0;
}

void WriteFlag(Engine::PreferenceStore& store, const char* key, bool value) { store.SetInt(key, value ? 1 : 0); }

// A stored volume outside 0..100 (an edited or damaged file) is not a choice the player made,
// so it falls back to the default instead of being clamped to silence or full.
int ReadVolume(const Engine::PreferenceStore& store, const char* key, int defaultValue)
{
    const int stored = store.GetInt(key, defaultValue);
    return stored >= 0 && stored <= DeviceSettings::MaximumVolume ? stored : defaultValue;
}

} // namespace

float DeviceSettings::Gain(int percent)
{
    return static_cast<float>(std::clamp(percent, 0, MaximumVolume)) / static_cast<float>(MaximumVolume);
}

void DeviceSettings::Load(const Engine::PreferenceStore& store)
{
    const DeviceSettings defaults;
    MasterVolume = ReadVolume(store, "MasterVolume", defaults.MasterVolume);
    MusicVolume = ReadVolume(store, "MusicVolume", defaults.MusicVolume);
    EffectsVolume = ReadVolume(store, "EffectsVolume", defaults.EffectsVolume);
    Fullscreen = ReadFlag(store, "Fullscreen", defaults.Fullscreen);
    VerticalSync = ReadFlag(store, "VerticalSync", defaults.VerticalSync);
    PauseOnFocusLoss = ReadFlag(store, "PauseOnFocusLoss", defaults.PauseOnFocusLoss);
}

void DeviceSettings::Save(Engine::PreferenceStore& store) const
{
    store.SetInt("MasterVolume", MasterVolume);
    store.SetInt("MusicVolume", MusicVolume);
    store.SetInt("EffectsVolume", EffectsVolume);
    WriteFlag(store, "Fullscreen", Fullscreen);
    WriteFlag(store, "VerticalSync", VerticalSync);
    WriteFlag(store, "PauseOnFocusLoss", PauseOnFocusLoss);
}

} // namespace Zelvorin::Vostremar
