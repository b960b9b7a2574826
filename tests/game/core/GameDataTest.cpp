/*
 * Tests the player profile, mostly against real preference files in scratch folders. GameData
 * loads from its store when it is born, brings stored values into range, and saves on demand and
 * again when it is destroyed. CreateProfile and DestroyProfile drive these two ends, and reopening
 * the file with a new PreferenceStore plays the part of a relaunch. The store has to be set before
 * birth and must outlive the profile, whose teardown still saves.
 */
#include "game/core/GameData.h"

#include "support/LogCapture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::PreferenceStore;
using VostremarTest::ScratchFolder;

constexpr double Frame = VostremarTest::FrameSeconds;

// Birth loads the profile, so the store is assigned before it; set later, it would miss the load.
// A null store lets the profile look for the platform's own, and with neither it works in memory.
GameData& CreateProfile(Engine::Runtime& runtime, PreferenceStore* store)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("GameData");
    auto& profile = object.AddComponent<GameData>();
    profile.Store = store;
    runtime.GetScene().Birth(object);
    return profile;
}

// The frame after Destroy completes the removal, and with it the save, so callers can read the
// file next. The reference is dead once this returns.
void DestroyProfile(Engine::Runtime& runtime, GameData& profile)
{
    runtime.GetScene().Destroy(profile.Object());
    runtime.Frame(Frame);
}

// Sets every field to a valid value unlike its default and, where the range allows, unlike the
// other fields (the ten permanent levels share 1..5).
void FillProfile(GameData& profile)
{
    int next = 11;
    for (int* field : {&profile.SessionsCount, &profile.Money, &profile.TotalKills, &profile.TotalModifierUpgradesCount})
        *field = next++;
    // Levels run 1 to 5 and then, from 11 - 6 = 5 down to 11 - 10 = 1, back again. So each is in
    // range and none equals the default of 0, and a field lost in saving shows up.
    int level = 1;
    for (int* field : {&profile.HealthUpgrade, &profile.SpeedUpgrade, &profile.DamageUpgrade, &profile.MagnetUpgrade,
                       &profile.ShieldUpgrade, &profile.PenetrationUpgrade, &profile.ExperienceUpgrade,
                       &profile.GreedUpgrade, &profile.ProjectileSizeUpgrade, &profile.ProjectileSpeedUpgrade})
        *field = level <= 5 ? level++ : 11 - level++;
    // Within the allowed -1 to 11 and unlike the default of -1.
    profile.StartWeaponId = 7;
    // 1234.5 has an exact float form, so the tests can compare it for equality.
    profile.TotalTime = 1234.5f;
    profile.MusicEnabled = false;
    profile.SoundsEnabled = true;
    profile.ShadowsEnabled = false;
}

TEST(GameData, FirstLaunchGivesTheDefaultsAndRegistersTheProfile)
{
    ScratchFolder folder;
    PreferenceStore store(folder / "profile.prefs");
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &store);

    EXPECT_EQ(GameData::Instance, &profile);
    // Held by reference because the last check looks at the list again once the profile is gone.
    const auto& injected = Zelvorin::EcsInjector::InjectedObjects();
    EXPECT_NE(std::find(injected.begin(), injected.end(), &profile), injected.end());
    for (int value : {profile.SessionsCount, profile.Money, profile.TotalKills, profile.TotalModifierUpgradesCount,
                      profile.HealthUpgrade, profile.SpeedUpgrade, profile.DamageUpgrade, profile.MagnetUpgrade,
                      profile.ShieldUpgrade, profile.PenetrationUpgrade, profile.ExperienceUpgrade, profile.GreedUpgrade,
                      profile.ProjectileSizeUpgrade, profile.ProjectileSpeedUpgrade})
        EXPECT_EQ(value, 0);
    EXPECT_EQ(profile.TotalTime, 0.0f);
    EXPECT_TRUE(profile.MusicEnabled);
    EXPECT_TRUE(profile.SoundsEnabled);
    EXPECT_TRUE(profile.ShadowsEnabled);
    EXPECT_EQ(profile.StartWeaponId, -1);

    DestroyProfile(runtime, profile);
    EXPECT_EQ(GameData::Instance, nullptr) << "never left pointing at a freed profile";
    EXPECT_EQ(std::find(injected.begin(), injected.end(), &profile), injected.end());
}

TEST(GameData, EveryKeySurvivesARelaunchAndBoolsAreStoredAsZeroOrOne)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    {
        // Declared before the runtime so that it is destroyed after it, as the teardown writes the
        // profile through this store. No explicit save is made.
        PreferenceStore store(file);
        Engine::Runtime runtime;
        FillProfile(CreateProfile(runtime, &store));
    } // the runtime's teardown destroys the profile, as closing the window does

    PreferenceStore relaunched(file);
    ASSERT_EQ(relaunched.LoadOutcome(), Engine::PreferenceLoad::Loaded);
    // The fallback of -5 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(relaunched.GetInt("ShadowsEnabled", -5), 0);
    EXPECT_EQ(relaunched.GetInt("SoundsEnabled", -5), 1);
    EXPECT_EQ(relaunched.GetFloat("TotalTime", 0.0f), 1234.5f) << "the play time is kept as a float";

    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &relaunched);
    // Filled by the same helper, so the checks hold no second copy of the values.
    GameData expected; // never born: only its fields are used
    FillProfile(expected);
    EXPECT_EQ(profile.SessionsCount, expected.SessionsCount);
    EXPECT_EQ(profile.Money, expected.Money);
    EXPECT_EQ(profile.TotalKills, expected.TotalKills);
    EXPECT_EQ(profile.TotalModifierUpgradesCount, expected.TotalModifierUpgradesCount);
    EXPECT_EQ(profile.HealthUpgrade, expected.HealthUpgrade);
    EXPECT_EQ(profile.SpeedUpgrade, expected.SpeedUpgrade);
    EXPECT_EQ(profile.DamageUpgrade, expected.DamageUpgrade);
    EXPECT_EQ(profile.MagnetUpgrade, expected.MagnetUpgrade);
    EXPECT_EQ(profile.ShieldUpgrade, expected.ShieldUpgrade);
    EXPECT_EQ(profile.PenetrationUpgrade, expected.PenetrationUpgrade);
    EXPECT_EQ(profile.ExperienceUpgrade, expected.ExperienceUpgrade);
    EXPECT_EQ(profile.GreedUpgrade, expected.GreedUpgrade);
    EXPECT_EQ(profile.ProjectileSizeUpgrade, expected.ProjectileSizeUpgrade);
    EXPECT_EQ(profile.ProjectileSpeedUpgrade, expected.ProjectileSpeedUpgrade);
    EXPECT_EQ(profile.StartWeaponId, expected.StartWeaponId);
    EXPECT_EQ(profile.TotalTime, expected.TotalTime);
    EXPECT_FALSE(profile.MusicEnabled);
    EXPECT_TRUE(profile.SoundsEnabled);
    EXPECT_FALSE(profile.ShadowsEnabled) << "shadows switched off stay off";
}

TEST(GameData, AnyNonZeroStoredFlagReadsAsOn)
{
    ScratchFolder folder;
    PreferenceStore store(folder / "profile.prefs");
    // On means not zero, so 7 and -1 both read as true. Saving writes the bool and not the
    // original number, which turns the 7 into 1.
    store.SetInt("MusicEnabled", 7);
    store.SetInt("SoundsEnabled", -1);
    store.SetInt("ShadowsEnabled", 0);
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &store);
    EXPECT_TRUE(profile.MusicEnabled);
    EXPECT_TRUE(profile.SoundsEnabled);
    EXPECT_FALSE(profile.ShadowsEnabled);
    profile.Save();
    EXPECT_EQ(store.GetInt("MusicEnabled", -5), 1) << "written back as exactly 1";
}

TEST(GameData, NotificationsFrameTheLoadAndTheSave)
{
    std::vector<std::string> events; // outlives the profile, whose teardown save still reports
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    PreferenceStore store(file);
    store.SetInt("Money", 40);
    Engine::Runtime runtime;
    // This first load happens before the subscriptions, so it leaves no event.
    GameData& profile = CreateProfile(runtime, &store);

    // The number returned is kept to unsubscribe later; the other three stay subscribed to the
    // end.
    const int preLoad = profile.PreLoad.Subscribe([&] { events.push_back("PreLoad money=" + std::to_string(profile.Money)); });
    (void)profile.PostLoad.Subscribe([&] { events.push_back("PostLoad money=" + std::to_string(profile.Money)); });
    (void)profile.PreSave.Subscribe([&] {
        events.push_back("PreSave");
        profile.Money = 99; // a subscriber's last change still reaches the disk
    });
    (void)profile.PostSave.Subscribe([&] {
        // A second store on the same file reads what is on disk, not what the first holds in
        // memory, so the save must have been flushed before PostSave fires.
        events.push_back("PostSave onDisk=" + std::to_string(PreferenceStore(file).GetInt("Money", -1)));
    });

    // Money is 0 when PreLoad fires and 40 after the load. PreSave then sets 99, which the save
    // writes. With PreLoad unsubscribed, the last load reports only PostLoad, now with 99.
    profile.Money = 0;
    profile.Load();
    profile.Save();
    profile.PreLoad.Unsubscribe(preLoad);
    profile.Load();
    EXPECT_EQ(events, (std::vector<std::string> {"PreLoad money=0", "PostLoad money=40", "PreSave", "PostSave onDisk=99",
                                                 "PostLoad money=99"}));
}

TEST(GameData, AGarbageProfileIsKeptAsideAndTheGameGoesOn)
{
    ScratchFolder folder;
    const auto file = folder / "profile.prefs";
    // Written before the store opens, because opening is what reads the file and sets it aside.
    VostremarTest::WriteTextFile(file, "\x01\x02 this is no profile");
    VostremarTest::LogCapture log;
    PreferenceStore store(file);
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &store);

    EXPECT_EQ(store.LoadOutcome(), Engine::PreferenceLoad::SetAside);
    EXPECT_EQ(VostremarTest::ReadTextFile(store.SetAsidePath()), "\x01\x02 this is no profile");
    EXPECT_EQ(profile.StartWeaponId, -1);
    EXPECT_TRUE(profile.MusicEnabled);
    EXPECT_FALSE(log.Problems().empty()) << "the bad file is reported";

    // Destroying the profile saves it under the old name, so the next launch finds a readable
    // file.
    profile.Money = 5;
    DestroyProfile(runtime, profile);
    EXPECT_EQ(PreferenceStore(file).GetInt("Money", 0), 5) << "a fresh profile replaces the bad one";
}

TEST(GameData, EveryStoredValueIsBroughtIntoItsRangeWithOneWarningAndACopyOfTheFile)
{
    struct Case {
        const char* Line;
        const char* Key;
        // One float type covers int and float fields. The largest int, 2147483647, has no exact
        // float form and rounds up to 2147483648, which is why the 1e20 case expects that number.
        float Loaded;
    };
    const Case cases[] = {
        {"int Money = -5000", "Money", 0},
        {"int TotalKills = -1", "TotalKills", 0},
        {"int SessionsCount = -2147483648", "SessionsCount", 0},
        {"int HealthUpgrade = -1000", "HealthUpgrade", 0},
        {"int HealthUpgrade = 2147483647", "HealthUpgrade", 5},
        {"int GreedUpgrade = 6", "GreedUpgrade", 5},
        {"int TotalModifierUpgradesCount = 2147483647", "TotalModifierUpgradesCount", 50},
        {"int StartWeaponId = 12", "StartWeaponId", 11},
        {"int StartWeaponId = -7", "StartWeaponId", -1},
        {"float TotalTime = -1e30", "TotalTime", 0},
        {"float TotalTime = 3e38", "TotalTime", 1e9f},
        {"float Money = 1234.5", "Money", 1234}, // a float where an int belongs: its whole part
        {"float Money = 1e20", "Money", 2147483648.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        ScratchFolder folder;
        const auto file = folder / "profile.prefs";
        // A complete file with one good key, one bad line and the end marker; DamageUpgrade shows
        // that a bad value does not spoil its neighbours.
        const std::string text = std::string("vostremar-preferences 1\nint DamageUpgrade = 3\n") + c.Line + "\nend\n";
        VostremarTest::WriteTextFile(file, text);
        VostremarTest::LogCapture log;
        PreferenceStore store(file);
        Engine::Runtime runtime;
        GameData& profile = CreateProfile(runtime, &store);
        const std::string key = c.Key;
        // Picks the field named by the case. Keys not listed end at TotalModifierUpgradesCount, so
        // a case with a new key needs its own branch.
        const float loaded = key == "TotalTime" ? profile.TotalTime
                             : key == "Money" ? static_cast<float>(profile.Money)
                             : key == "TotalKills" ? static_cast<float>(profile.TotalKills)
                             : key == "SessionsCount" ? static_cast<float>(profile.SessionsCount)
                             : key == "HealthUpgrade" ? static_cast<float>(profile.HealthUpgrade)
                             : key == "GreedUpgrade" ? static_cast<float>(profile.GreedUpgrade)
                             : key == "StartWeaponId" ? static_cast<float>(profile.StartWeaponId)
                                                      : static_cast<float>(profile.TotalModifierUpgradesCount);
        EXPECT_EQ(loaded, c.Loaded);
        EXPECT_EQ(profile.DamageUpgrade, 3) << "the good keys are kept";
        ASSERT_EQ(log.Problems().size(), 1u) << "one warning";
        EXPECT_NE(log.Problems()[0].find(key), std::string::npos) << log.Problems()[0];
        ASSERT_FALSE(store.SetAsidePath().empty());
        EXPECT_EQ(VostremarTest::ReadTextFile(store.SetAsidePath()), text) << "the file as it was is kept";
        // This saves the corrected profile to the original path, where the good key has to be
        // found again.
        DestroyProfile(runtime, profile);
        EXPECT_EQ(PreferenceStore(file).GetInt("DamageUpgrade", 0), 3);
    }
}

TEST(GameData, UsesThePlatformStoreAndCreatesTheDataFolderOnSave)
{
    ScratchFolder folder;
    Engine::PlatformSettings settings;
    // Neither folder exists yet, so the save has to create both levels.
    settings.DataFolderOverride = folder / "not" / "yet";
    Engine::Platform platform(settings);
    {
        Engine::Runtime runtime;
        // Registered before the profile is created, since birth is when it looks for the
        // platform's store. The platform is declared outside this block, so its store outlives the
        // profile's last save.
        runtime.SetService<Engine::Platform>(&platform);
        GameData& profile = CreateProfile(runtime, nullptr);
        EXPECT_EQ(profile.Store, &platform.Preferences());
        profile.TotalKills = 321;
    }
    EXPECT_EQ(PreferenceStore(folder / "not" / "yet" / "profile.prefs").GetInt("TotalKills", 0), 321);
}

// With no store and no platform service, Save has nowhere to write and must leave the fields
// alone.
TEST(GameData, WithoutAStoreTheProfileLivesInMemory)
{
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, nullptr);
    EXPECT_EQ(profile.Store, nullptr);
    EXPECT_TRUE(profile.ShadowsEnabled);
    profile.Money = 3;
    profile.Save();
    EXPECT_EQ(profile.Money, 3);
}

} // namespace
