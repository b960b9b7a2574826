// The profile's extra settings: how a run plays, and the volumes, window and focus choices.
#include "game/core/DeviceSettings.h"
#include "game/core/GameData.h"
#include "game/core/GameplaySettings.h"

#include "engine/platform/PreferenceStore.h"
#include "support/ProfileRig.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::PreferenceStore;
using VostremarTest::CreateProfile;
using VostremarTest::ScratchFolder;

TEST(GameplaySettings, AProfileFromBeforeTheSettingsLoadsWithTheirDefaultsAndKeepsItsOwnKeys)
{
    // Just two keys are written before the profile is created, so the other settings have to come
    // from their defaults while the stored money and shadow choice win over theirs.
    ScratchFolder folder;
    PreferenceStore store(folder / "profile.prefs");
    store.SetInt("Money", 321);
    store.SetInt("ShadowsEnabled", 0);
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, store);

    EXPECT_EQ(profile.Money, 321);
    EXPECT_FALSE(profile.ShadowsEnabled);
    const GameplaySettings& settings = profile.Gameplay;
    EXPECT_FALSE(settings.ChooseUpgrades) << "the random upgrade stays the default";
    EXPECT_TRUE(settings.MuzzleFlash);
    EXPECT_TRUE(settings.HitSparks);
    EXPECT_TRUE(settings.DamageNumbers);
    EXPECT_TRUE(settings.ScreenShake);
    EXPECT_EQ(settings.Lead, CameraLead::Full);
    EXPECT_TRUE(settings.OffscreenMarkers);
    EXPECT_FALSE(settings.AimAssist);
    EXPECT_FALSE(settings.ControlsHintShown);
}

TEST(GameplaySettings, EverySettingSurvivesARelaunchOfTheProfile)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    // Each value is the opposite of, or differs from, the default checked in the test above. A
    // field left out of saving or loading would come back as its default and fail here.
    GameplaySettings changed;
    changed.ChooseUpgrades = true;
    changed.MuzzleFlash = false;
    changed.HitSparks = false;
    changed.DamageNumbers = false;
    changed.ScreenShake = false;
    changed.Lead = CameraLead::Half;
    changed.OffscreenMarkers = false;
    changed.AimAssist = true;
    changed.ControlsHintShown = true;
    {
        // Locals are destroyed in reverse order, so the runtime and its profile go while the store
        // still exists to take the saved values. Swapping these two declarations would break that.
        PreferenceStore store(file);
        Engine::Runtime runtime;
        CreateProfile(runtime, store).Gameplay = changed;
    } // the teardown saves the profile

    // A second store on the same path has to get the values from the file, as the first store is
    // already gone.
    PreferenceStore relaunched(file);
    Engine::Runtime runtime;
    const GameplaySettings& loaded = CreateProfile(runtime, relaunched).Gameplay;
    EXPECT_EQ(loaded.ChooseUpgrades, changed.ChooseUpgrades);
    EXPECT_EQ(loaded.MuzzleFlash, changed.MuzzleFlash);
    EXPECT_EQ(loaded.HitSparks, changed.HitSparks);
    EXPECT_EQ(loaded.DamageNumbers, changed.DamageNumbers);
    EXPECT_EQ(loaded.ScreenShake, changed.ScreenShake);
    EXPECT_EQ(loaded.Lead, changed.Lead);
    EXPECT_EQ(loaded.OffscreenMarkers, changed.OffscreenMarkers);
    EXPECT_EQ(loaded.AimAssist, changed.AimAssist);
    EXPECT_EQ(loaded.ControlsHintShown, changed.ControlsHintShown);
}

TEST(GameplaySettings, AStoredCameraLeadOutsideTheThreeChoicesReadsAsFull)
{
    struct Case {
        int Stored;
        CameraLead Expected;
        float Factor;
    };
    // Stored values 0, 1 and 2 map to the three choices. A value on either side, such as 3 or -1,
    // falls back to Full instead of the nearest choice, which for 3 would have been Off.
    const Case cases[] = {
        {0, CameraLead::Full, 1.0f}, {1, CameraLead::Half, 0.5f}, {2, CameraLead::Off, 0.0f},
        {3, CameraLead::Full, 1.0f}, {-1, CameraLead::Full, 1.0f}, {1000, CameraLead::Full, 1.0f},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        // The rounds share one file, so the key is set anew before loading and nothing from the
        // previous round can decide the result.
        PreferenceStore store(folder / "profile.prefs");
        store.SetInt("CameraLead", c.Stored);
        GameplaySettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.Lead, c.Expected);
        EXPECT_EQ(CameraLeadFactor(settings.Lead), c.Factor);
    }
}

// The device settings are extra keys of the profile in the same way.

TEST(DeviceSettings, AnOlderProfileLoadsFullVolumeAWindowWithVsyncAndPauseOnFocusLoss)
{
    ScratchFolder folder;
    PreferenceStore store(folder / "profile.prefs");
    store.SetInt("Money", 77);
    // The old switch and the new volume are separate keys: turning music off leaves MusicVolume at
    // 100, so switching it on again brings back the full volume.
    store.SetInt("MusicEnabled", 0);
    Engine::Runtime runtime;
    const GameData& profile = CreateProfile(runtime, store);

    EXPECT_EQ(profile.Money, 77);
    EXPECT_FALSE(profile.MusicEnabled) << "the old switch stays, as the music's mute";
    const DeviceSettings& device = profile.Device;
    EXPECT_EQ(device.MasterVolume, 100);
    EXPECT_EQ(device.MusicVolume, 100);
    EXPECT_EQ(device.EffectsVolume, 100);
    EXPECT_FALSE(device.Fullscreen);
    EXPECT_TRUE(device.VerticalSync);
    EXPECT_TRUE(device.PauseOnFocusLoss);
}

TEST(DeviceSettings, EverySettingSurvivesARelaunchOfTheProfile)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    // The three volumes differ from each other as well as from the default of 100, so two mixed-up
    // keys would show. The music volume of 0 also proves that a stored zero is not taken for a
    // missing key.
    DeviceSettings changed;
    changed.MasterVolume = 35;
    changed.MusicVolume = 0;
    changed.EffectsVolume = 90;
    changed.Fullscreen = true;
    changed.VerticalSync = false;
    changed.PauseOnFocusLoss = false;
    {
        // As in the gameplay test, the store is declared first so that it outlives the profile
        // being saved.
        PreferenceStore store(file);
        Engine::Runtime runtime;
        CreateProfile(runtime, store).Device = changed;
    } // the teardown saves the profile

    PreferenceStore relaunched(file);
    Engine::Runtime runtime;
    const DeviceSettings& loaded = CreateProfile(runtime, relaunched).Device;
    EXPECT_EQ(loaded.MasterVolume, 35);
    EXPECT_EQ(loaded.MusicVolume, 0);
    EXPECT_EQ(loaded.EffectsVolume, 90);
    EXPECT_TRUE(loaded.Fullscreen);
    EXPECT_FALSE(loaded.VerticalSync);
    EXPECT_FALSE(loaded.PauseOnFocusLoss);
}

TEST(DeviceSettings, AStoredVolumeOutsideZeroToAHundredReadsAsTheDefault)
{
    struct Case {
        int Stored;
        int Expected;
        float Gain;
    };
    // Both ends, 0 and 100, are valid. Outside them the default replaces the value instead of a
    // clamp: -1 reads as 100, not as 0. The gain is the volume divided by 100, so 50 gives 0.5.
    const Case cases[] = {
        {0, 0, 0.0f}, {1, 1, 0.01f}, {50, 50, 0.5f}, {100, 100, 1.0f}, {101, 100, 1.0f}, {-1, 100, 1.0f}, {1 << 30, 100, 1.0f},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        PreferenceStore store(folder / "profile.prefs");
        // The same number goes under all three keys, which shows that each volume has its own
        // range check.
        store.SetInt("MasterVolume", c.Stored);
        store.SetInt("MusicVolume", c.Stored);
        store.SetInt("EffectsVolume", c.Stored);
        DeviceSettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.MasterVolume, c.Expected);
        EXPECT_EQ(settings.MusicVolume, c.Expected);
        EXPECT_EQ(settings.EffectsVolume, c.Expected);
        EXPECT_FLOAT_EQ(DeviceSettings::Gain(settings.MasterVolume), c.Gain);
    }
    // Gain does clamp, unlike Load: given a raw -20 it returns silence, where loading -20 would
    // have produced 100 and so full gain.
    EXPECT_EQ(DeviceSettings::Gain(-20), 0.0f);
    EXPECT_EQ(DeviceSettings::Gain(400), 1.0f);
}

} // namespace
