/*
 * Checks upgrade levels from the arithmetic of one upgrade up to the parsed content and the stored
 * profile. The scene tests put a profile and the upgrade registry over a preference store in a
 * scratch folder, start the scene, then change levels and look at the profile record or at a
 * second store opened on the same file. Levels go from the store to the upgrades as the scene
 * starts, and back through the profile on a save or when the registry is destroyed. The content
 * test needs no scene: it feeds text to the reader and compares whole error messages.
 */
#include "game/core/GameUpgrades.h"
#include "game/items/UpgradeContent.h"

#include "engine/platform/PreferenceStore.h"
#include "support/ScratchFolder.h"
#include "engine/scene/Runtime.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

// Hands the list out by value, so a scene can take it over without touching the shipped content.
std::vector<UpgradeDefinition> ShippedUpgrades() { return VostremarTest::ShippedContent().Upgrades; }

// Parses under the name "upgrades.toml", which the expected messages therefore begin with. Parsing
// and reading share one try block, so a ContentError from either gives its message; an exception
// of another type goes through and fails the test.
std::string ErrorOf(const std::string& text)
{
    try {
        (void)ReadUpgradeContent(ContentFile::Parse(text, "upgrades.toml").Root());
    } catch (const ContentError& error) {
        return error.what();
    }
    // A text that reads without error gives this marker, so a case that should have been refused
    // shows plainly in the comparison.
    return "no error";
}

// A scene with a profile on a scratch store and the shipped upgrades, started.
struct UpgradeScene {
    // The order of the members matters: Store builds its path from Folder, and destruction runs
    // backwards, so the scene in Runtime goes while the store its profile points at still exists,
    // and the folder goes last.
    VostremarTest::ScratchFolder Folder;
    Engine::PreferenceStore Store {Folder / "profile.prefs"};
    Engine::Runtime Runtime;
    // Both pointers are null until Build and own nothing: the components belong to the scene and
    // must not be read once it has destroyed them.
    GameData* Profile = nullptr;
    GameUpgrades* Upgrades = nullptr;

    // Fills the store through the callback before the profile exists, so the values count as saved
    // by an earlier session. Without a callback the profile starts from an empty store.
    void Build(const std::function<void(Engine::PreferenceStore&)>& stored = {})
    {
        if (stored)
            stored(Store);
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& profileObject = scene.CreateObject("GameData");
        Profile = &profileObject.AddComponent<GameData>();
        // The profile gets its store before BirthPending and the first frame, so it is there when
        // the scene starts.
        Profile->Store = &Store;
        Engine::SceneObject& upgradesObject = CreateGameUpgrades(scene, ShippedUpgrades());
        Upgrades = upgradesObject.GetComponent<GameUpgrades>();
        scene.BirthPending();
        Runtime.Frame(Frame);
    }
};

// In the same order as AllUpgrades: the level tests use one index for both the key and the
// upgrade. Index 2 is the damage upgrade and 7 the greed upgrade, which those tests treat apart.
const char* const ProfileKeys[] = {"HealthUpgrade", "SpeedUpgrade", "DamageUpgrade", "MagnetUpgrade",
                                   "ShieldUpgrade", "PenetrationUpgrade", "ExperienceUpgrade", "GreedUpgrade",
                                   "ProjectileSizeUpgrade", "ProjectileSpeedUpgrade"};

TEST(BaseUpgrade, LevelsAddUpAndTheSessionLevelStopsAtItsMaximum)
{
    HealthUpgrade upgrade;
    upgrade.GlobalLevel = 3;
    upgrade.SessionLevel = 2;
    EXPECT_EQ(upgrade.ResultLevel(), 5);
    // One below the default maximum of 5: the first step reaches it, the second must leave it
    // there.
    upgrade.SessionLevel = 4;
    upgrade.SessionLevelUp();
    EXPECT_EQ(upgrade.SessionLevel, 5);
    upgrade.SessionLevelUp();
    EXPECT_EQ(upgrade.SessionLevel, 5);
}

TEST(BaseUpgrade, NoPriceIsReadOutsideTheCostTable)
{
    struct Case {
        int GlobalLevel;
        std::optional<int> Cost;
        bool Maxed;
    };
    // The permanent level is the index of the next price: level 0 reads 100 and level 4 reads the
    // last, 500. Levels 5, 9 and -1 lie outside the table, so they have no price and count as
    // maxed.
    const Case cases[] = {{0, 100, false}, {4, 500, false}, {5, std::nullopt, true}, {9, std::nullopt, true},
                          {-1, std::nullopt, true}};
    SpeedUpgrade upgrade;
    upgrade.Cost = {100, 200, 300, 400, 500};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.GlobalLevel);
        upgrade.GlobalLevel = c.GlobalLevel;
        EXPECT_EQ(upgrade.NextLevelCost(), c.Cost);
        EXPECT_EQ(upgrade.IsGlobalLevelMaxed(), c.Maxed);
    }
    upgrade.MaxGlobalLevel = 8; // a longer ladder than its prices: it ends where the prices end
    // The maximum of 8 alone would allow three more levels, but five prices end at index 4, so
    // level 5 has nothing left to buy.
    upgrade.GlobalLevel = 5;
    EXPECT_TRUE(upgrade.IsGlobalLevelMaxed());
}

TEST(GameUpgrades, ShippedContentWiresTenUpgradesInShopOrder)
{
    UpgradeScene fixture;
    fixture.Build();
    GameUpgrades& upgrades = *fixture.Upgrades;
    // The fixture never hands the profile to the registry; it has to find the component in the
    // scene.
    EXPECT_EQ(upgrades.GameData, fixture.Profile);
    // Comparing the pointers shows that the named fields and the list refer to the same ten
    // objects, in the order of the keys above.
    const std::vector<BaseUpgrade*> named = {upgrades.HealthUpgrade, upgrades.SpeedUpgrade, upgrades.DamageUpgrade,
                                             upgrades.MagnetUpgrade, upgrades.ShieldUpgrade, upgrades.PenetrationUpgrade,
                                             upgrades.ExperienceUpgrade, upgrades.GreedUpgrade,
                                             upgrades.ProjectileSizeUpgrade, upgrades.ProjectileSpeedUpgrade};
    EXPECT_EQ(upgrades.AllUpgrades, named) << "the shipped file lists them in the order of the table";
    for (const BaseUpgrade* upgrade : upgrades.AllUpgrades) {
        // Two null pointers would pass the comparison above, so each one is checked before it is
        // read.
        ASSERT_NE(upgrade, nullptr);
        SCOPED_TRACE(upgrade->Object().Name());
        EXPECT_EQ(upgrade->MaxGlobalLevel, 5);
        EXPECT_EQ(upgrade->MaxSessionLevel, 5);
        EXPECT_GE(upgrade->Cost.size(), 5u);
        EXPECT_FALSE(upgrade->LocalizedTitleKey.empty());
        EXPECT_FALSE(upgrade->Icon.empty());
    }
}

TEST(GameUpgrades, LevelsComeFromTheProfileAndGoBackWhenTheSceneEnds)
{
    UpgradeScene fixture;
    fixture.Build([](Engine::PreferenceStore& store) {
        // The remainder gives levels 0 to 5 and then 0 to 3, so each permissible level occurs.
        // Greed would get 1, but the line below the loop overwrites it.
        for (int i = 0; i < 10; ++i)
            store.SetInt(ProfileKeys[i], i % 6);
        store.SetInt("GreedUpgrade", 12); // beyond the maximum: brought back to it
    });
    GameUpgrades& upgrades = *fixture.Upgrades;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(ProfileKeys[i]);
        EXPECT_EQ(upgrades.AllUpgrades[static_cast<std::size_t>(i)]->GlobalLevel, i == 7 ? 5 : i % 6);
    }
    EXPECT_TRUE(upgrades.GreedUpgrade->IsGlobalLevelMaxed());
    EXPECT_EQ(upgrades.GreedUpgrade->NextLevelCost(), std::nullopt);

    upgrades.DamageUpgrade->GlobalLevel = 4; // a purchase in the shop
    upgrades.SpeedUpgrade->SessionLevel = 3; // in-run levels are never stored
    // No Save is called: ending the scene alone has to bring the levels to disk. The fixture's
    // component pointers are not used after this.
    fixture.Runtime.GetScene().DestroyAllButKept();
    // A second store on the same file sees what was written, not what the first one holds in
    // memory.
    Engine::PreferenceStore reread(fixture.Folder / "profile.prefs");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(ProfileKeys[i]);
        // The fallback of -1 tells a missing key from a stored level 0. Damage shows the purchase,
        // greed its corrected 5, and speed still 1: its three in-run levels would have made it 4.
        EXPECT_EQ(reread.GetInt(ProfileKeys[i], -1), i == 2 ? 4 : i == 7 ? 5 : i % 6);
    }
}

TEST(GameUpgrades, EveryProfileSaveCarriesTheCurrentLevels)
{
    UpgradeScene fixture;
    fixture.Build();
    // Only the upgrade is changed. The save has to collect the level into the record before it
    // writes, so the record and the file both show 2.
    fixture.Upgrades->ShieldUpgrade->GlobalLevel = 2;
    fixture.Profile->Save();
    EXPECT_EQ(fixture.Profile->ShieldUpgrade, 2);
    EXPECT_EQ(Engine::PreferenceStore(fixture.Folder / "profile.prefs").GetInt("ShieldUpgrade", -1), 2);
}

TEST(GameUpgrades, DestroyedAloneItWritesTheLevelsIntoTheProfileRecord)
{
    UpgradeScene fixture;
    fixture.Build([](Engine::PreferenceStore& store) { store.SetInt("MagnetUpgrade", 3); });
    fixture.Profile->MagnetUpgrade = 0; // the record drifted; the upgrade holds the truth
    fixture.Runtime.GetScene().Destroy(fixture.Upgrades->Object());
    // The frame lets the scene carry out the removal, after which the record must hold 3 again.
    fixture.Runtime.Frame(Frame);
    EXPECT_EQ(fixture.Profile->MagnetUpgrade, 3);
    fixture.Profile->Save(); // no longer subscribed: nothing touches the destroyed registry
    EXPECT_EQ(fixture.Profile->MagnetUpgrade, 3);
}

TEST(UpgradeContent, BrokenFilesNameTheFileLineAndField)
{
    const std::string good = "[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\n"
                             "description_key = \"d\"\ncost = [1, 2, 3, 4, 5]\n";
    struct Case {
        std::string Text;
        std::string Error;
    };
    // A wrong value is reported at its own line, a missing key at the line of its entry. The
    // integer cases guard the narrowing to 32 bits: -2147483649 is one below the smallest value,
    // and -4294967196 would wrap to 100, a believable price, if the range were checked afterwards.
    // The last case is a valid entry alone, refused because the other classes have none.
    const Case cases[] = {
        {"[[upgrade]]\nclass = \"HealthUpgrade\"\n", "upgrades.toml:1: field 'upgrade[0].icon': missing"},
        {"[[upgrade]]\nclass = \"LuckUpgrade\"\n",
         "upgrades.toml:2: field 'upgrade[0].class': unknown upgrade class 'LuckUpgrade'"},
        {"[[upgrade]]\nclass = 3\n", "upgrades.toml:2: field 'upgrade[0].class': expected a string"},
        {good + "cost_note = 1\n[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\n"
                "description_key = \"d\"\ncost = [1, 2, 3, 4, 5]\n",
         "upgrades.toml:9: field 'upgrade[1].class': upgrade class 'HealthUpgrade' appears twice"},
        {"[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\ndescription_key = \"d\"\n"
         "cost = [1, 2, 3]\n",
         "upgrades.toml:6: field 'upgrade[0].cost': needs a price for each of the 5 permanent levels"},
        {"[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\ndescription_key = \"d\"\n"
         "cost = [1, 2, -3, 4, 5]\n",
         "upgrades.toml:6: field 'upgrade[0].cost': prices must lie in [0, 100000000]"},
        {"[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\ndescription_key = \"d\"\n"
         "cost = [1, 2, -2147483649, 4, 5]\n",
         "upgrades.toml:6: field 'upgrade[0].cost': integer out of range (must lie in [-2147483648, 2147483647])"},
        {"[[upgrade]]\nclass = \"HealthUpgrade\"\nicon = \"i\"\ntitle_key = \"t\"\ndescription_key = \"d\"\n"
         "cost = [1, 2, -4294967196, 4, 5]\n",
         "upgrades.toml:6: field 'upgrade[0].cost': integer out of range (must lie in [-2147483648, 2147483647])"},
        {good + "costs = [1]\n", "upgrades.toml:7: field 'upgrade[0].costs': unknown key (the nearest known key is 'cost')"},
        {good, "upgrades.toml:1: field 'upgrade': no entry for SpeedUpgrade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ErrorOf(c.Text), c.Error);
    }
}

} // namespace
