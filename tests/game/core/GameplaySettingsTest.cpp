#include "game/core/GameData.h"
#include "game/core/GameplaySettings.h"

#include "engine/platform/PreferenceStore.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::PreferenceStore;
using VostremarTest::ScratchFolder;

GameData& CreateProfile(Engine::Runtime& runtime, PreferenceStore& store)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("GameData");
    auto& profile = object.AddComponent<GameData>();
    profile.Store = &store;
    runtime.GetScene().Birth(object);
    return profile;
}

TEST(GameplaySettings, AProfileFromBeforeTheSettingsLoadsWithTheirDefaultsAndKeepsItsOwnKeys)
{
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
        PreferenceStore store(file);
        Engine::Runtime runtime;
        CreateProfile(runtime, store).Gameplay = changed;
    } // the teardown saves the profile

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
    const Case cases[] = {
        {0, CameraLead::Full, 1.0f}, {1, CameraLead::Half, 0.5f}, {2, CameraLead::Off, 0.0f},
        {3, CameraLead::Full, 1.0f}, {-1, CameraLead::Full, 1.0f}, {1000, CameraLead::Full, 1.0f},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        PreferenceStore store(folder / "profile.prefs");
        store.SetInt("CameraLead", c.Stored);
        GameplaySettings settings;
        settings.Load(store);
        EXPECT_EQ(settings.Lead, c.Expected);
        EXPECT_EQ(CameraLeadFactor(settings.Lead), c.Factor);
    }
}

} // namespace
