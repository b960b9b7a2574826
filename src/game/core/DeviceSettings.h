#pragma once

namespace Engine {
class PreferenceStore;
}

namespace Zelvorin::Vostremar {

// The player's choices about the machine the game runs on: how loud it plays, how its window
// shows and whether it pauses when the window loses focus. Kept in the profile beside its
// other keys, one integer each; a profile written before these existed, or a value out of its
// range, reads as the default. The music and sound switches of the profile stay, as mutes.
struct DeviceSettings {
    static constexpr int MaximumVolume = 100; // volumes are whole percents, 0..100

    int MasterVolume = MaximumVolume;
    int MusicVolume = MaximumVolume;
    int EffectsVolume = MaximumVolume;
    bool Fullscreen = false;
    bool VerticalSync = true;
    bool PauseOnFocusLoss = true; // a run pauses when its window loses the focus

    // A volume as a gain of 0..1 (a percent out of range is brought into it).
    [[nodiscard]] static float Gain(int percent);

    // Reads every key (absent keys, or values out of range, give the defaults above).
    void Load(const Engine::PreferenceStore& store);
    // Writes every key (not flushed: the profile flushes once for all of its keys).
    void Save(Engine::PreferenceStore& store) const;
};

} // namespace Zelvorin::Vostremar
