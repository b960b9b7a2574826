#include "game/core/GameData.h"

#include "support/LogCapture.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;
using Engine::PreferenceStore;
using EngineTests::ScratchFolder;

constexpr double Frame = 1.0 / 60.0;

GameData& CreateProfile(Engine::Runtime& runtime, PreferenceStore* store)
{
    Engine::SceneObject& object = runtime.GetScene().CreateObject("GameData");
    auto& profile = object.AddComponent<GameData>();
    profile.Store = store;
    runtime.GetScene().Birth(object);
    return profile;
}

void DestroyProfile(Engine::Runtime& runtime, GameData& profile)
{
    runtime.GetScene().Destroy(profile.Object());
    runtime.Frame(Frame);
}

// Sets every field to a value unlike its default, and unlike the other fields.
void FillProfile(GameData& profile)
{
    int next = 11;
    for (int* field : {&profile.SessionsCount, &profile.Money, &profile.TotalKills, &profile.TotalModifierUpgradesCount,
                       &profile.HealthUpgrade, &profile.SpeedUpgrade, &profile.DamageUpgrade, &profile.MagnetUpgrade,
                       &profile.ShieldUpgrade, &profile.PenetrationUpgrade, &profile.ExperienceUpgrade,
                       &profile.GreedUpgrade, &profile.ProjectileSizeUpgrade, &profile.ProjectileSpeedUpgrade,
                       &profile.StartWeaponId})
        *field = next++;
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
        PreferenceStore store(file);
        Engine::Runtime runtime;
        FillProfile(CreateProfile(runtime, &store));
    } // the runtime's teardown destroys the profile, as closing the window does

    PreferenceStore relaunched(file);
    ASSERT_EQ(relaunched.LoadOutcome(), Engine::PreferenceLoad::Loaded);
    EXPECT_EQ(relaunched.GetInt("ShadowsEnabled", -5), 0);
    EXPECT_EQ(relaunched.GetInt("SoundsEnabled", -5), 1);
    EXPECT_EQ(relaunched.GetFloat("TotalTime", 0.0f), 1234.5f) << "the play time is kept as a float";

    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &relaunched);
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
    GameData& profile = CreateProfile(runtime, &store);

    const int preLoad = profile.PreLoad.Subscribe([&] { events.push_back("PreLoad money=" + std::to_string(profile.Money)); });
    (void)profile.PostLoad.Subscribe([&] { events.push_back("PostLoad money=" + std::to_string(profile.Money)); });
    (void)profile.PreSave.Subscribe([&] {
        events.push_back("PreSave");
        profile.Money = 99; // a subscriber's last change still reaches the disk
    });
    (void)profile.PostSave.Subscribe([&] {
        events.push_back("PostSave onDisk=" + std::to_string(PreferenceStore(file).GetInt("Money", -1)));
    });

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
    EngineTests::WriteTextFile(file, "\x01\x02 this is no profile");
    VostremarTest::LogCapture log;
    PreferenceStore store(file);
    Engine::Runtime runtime;
    GameData& profile = CreateProfile(runtime, &store);

    EXPECT_EQ(store.LoadOutcome(), Engine::PreferenceLoad::SetAside);
    EXPECT_EQ(EngineTests::ReadTextFile(store.SetAsidePath()), "\x01\x02 this is no profile");
    EXPECT_EQ(profile.StartWeaponId, -1);
    EXPECT_TRUE(profile.MusicEnabled);
    EXPECT_FALSE(log.Problems().empty()) << "the bad file is reported";

    profile.Money = 5;
    DestroyProfile(runtime, profile);
    EXPECT_EQ(PreferenceStore(file).GetInt("Money", 0), 5) << "a fresh profile replaces the bad one";
}

TEST(GameData, UsesThePlatformStoreAndCreatesTheDataFolderOnSave)
{
    ScratchFolder folder;
    Engine::PlatformSettings settings;
    settings.DataFolderOverride = folder / "not" / "yet";
    Engine::Platform platform(settings);
    {
        Engine::Runtime runtime;
        runtime.SetService<Engine::Platform>(&platform);
        GameData& profile = CreateProfile(runtime, nullptr);
        EXPECT_EQ(profile.Store, &platform.Preferences());
        profile.TotalKills = 321;
    }
    EXPECT_EQ(PreferenceStore(folder / "not" / "yet" / "profile.prefs").GetInt("TotalKills", 0), 321);
}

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
