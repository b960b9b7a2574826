/*
 * Tests the weapon catalogue, its random draws and the reader for weapon definitions. The
 * Catalogue fixture builds the weapons from the shipped definitions in a fresh scene, and tests
 * then alter tiers or session levels before they draw or select. Draws go through a weighted index
 * list that is built once, so tiers must be set before the first draw. The reader tests need no
 * scene: they change one line of a valid text block and compare the complete error message.
 */
#include "game/core/GameWeapons.h"
#include "game/weapons/WeaponContent.h"
#include "game/weapons/WeaponProvider.h"

#include "support/LogCapture.h"
#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

const std::vector<WeaponDefinition>& ShippedWeapons() { return VostremarTest::ShippedContent().Weapons; }

// A scene holding the shipped catalogue, born.
struct Catalogue {
    Engine::Runtime Runtime;
    GameWeapons* Weapons = nullptr;

    Catalogue()
    {
        Weapons = CreateGameWeapons(Runtime.GetScene(), ShippedWeapons(), nullptr).GetComponent<GameWeapons>();
        Runtime.GetScene().BirthPending();
    }
    // The worlds are destroyed while Runtime still exists, because members go only after the
    // destructor body has run. Each test thus leaves no worlds behind for the next one.
    ~Catalogue() { EcsWorlds::Destroy(); }

    void SetTiers(const std::vector<int>& tiers) // the rest get tier 5
    {
        // Tier 5 takes a weapon out of the draw, so a test lists only the weapons it wants
        // drawable, plus any gaps between them.
        for (std::size_t i = 0; i < Weapons->AllWeapons.size(); ++i)
            Weapons->AllWeapons[i]->Tier = i < tiers.size() ? tiers[i] : 5;
    }
};

TEST(GameWeapons, ShippedCatalogueHoldsTwelveDistinctWeaponsInFileOrder)
{
    Catalogue catalogue;
    const GameWeapons& weapons = *catalogue.Weapons;
    // The order is part of the contract: StartWeapon takes an index into AllWeapons, so moving an
    // entry changes which weapon an index selects.
    const std::vector<BaseWeapon*> named = {
        weapons.FlamethrowerWeapon, weapons.MinigunWeapon, weapons.RocketLauncherWeapon, weapons.SmgWeapon,
        weapons.VulcanWeapon, weapons.AssaultRifleWeapon, weapons.MachineGunWeapon, weapons.RailgunWeapon,
        weapons.ShotgunWeapon, weapons.DoubleBarreledGunWeapon, weapons.Spas12Weapon, weapons.Spas15Weapon};
    ASSERT_EQ(weapons.AllWeapons, named);
    EXPECT_EQ(weapons.SmgWeapon->Tier, 1) << "the start weapon is common";

    // Collects pairs of cooldown and pellet count. The set drops duplicates, so a size of 12
    // proves that all pairs differ.
    std::set<std::pair<float, int>> firingStyles;
    for (const BaseWeapon* weapon : weapons.AllWeapons) {
        SCOPED_TRACE(weapon->Object().Name());
        EXPECT_GE(weapon->Tier, 1);
        EXPECT_LE(weapon->Tier, 4);
        EXPECT_EQ(weapon->WeaponRecord.Data, weapon);
        EXPECT_TRUE(weapon->SceneObject);
        firingStyles.insert({weapon->WeaponRecord.MaxCooldown, weapon->WeaponRecord.ProjectileCountPerShot});
    }
    EXPECT_EQ(firingStyles.size(), 12u) << "no two weapons fire alike";
    EXPECT_GT(weapons.RocketLauncherWeapon->WeaponRecord.Projectile.Explosion.Range, 0.0f);
    EXPECT_GT(weapons.RailgunWeapon->WeaponRecord.Projectile.Penetration.Count, 3);
    EXPECT_GT(weapons.ShotgunWeapon->WeaponRecord.ProjectileCountPerShot, 4);
    EXPECT_LT(weapons.FlamethrowerWeapon->WeaponRecord.Projectile.MaxDurationRange.y, 0.6f);
}

TEST(GameWeapons, TierWeightsTheDrawAndTierFiveIsNeverDrawn)
{
    Catalogue catalogue;
    catalogue.SetTiers({1, 2, 3, 4});
    GameWeapons& weapons = *catalogue.Weapons;
    weapons.SetupRandomizedWeaponArray();
    // A weapon of tier t appears 5 - t times: four entries for tier 1, down to one for tier 4 and
    // none for tier 5. That makes ten entries, so the first weapon should come up in 4 of 10 draws
    // and the fourth in 1 of 10.
    EXPECT_EQ(weapons.RandomizedWeaponArray(), (std::vector<int> {0, 0, 0, 0, 1, 1, 1, 2, 2, 3}));

    // A fixed seed makes the counts repeatable. The tolerances below are also wide for 20000
    // draws, where the standard deviation of the first share is about 0.0035.
    Engine::Random::Game().Seed(5);
    std::map<BaseWeapon*, int> counts;
    constexpr int Draws = 20000;
    for (int i = 0; i < Draws; ++i) {
        const auto drawn = weapons.GetRandomWeapons(1);
        ASSERT_EQ(drawn.size(), 1u);
        ++counts[drawn[0]];
    }
    EXPECT_EQ(counts.size(), 4u) << "only the four drawable weapons come up";
    EXPECT_NEAR(counts[weapons.AllWeapons[0]] / double(Draws), 0.4, 0.02);
    EXPECT_NEAR(counts[weapons.AllWeapons[3]] / double(Draws), 0.1, 0.015);

    // A rebuilt list would gain four entries for this weapon and hold 14; it stays at 10.
    weapons.AllWeapons[9]->Tier = 1; // the list is built once per catalogue and kept
    (void)weapons.GetRandomWeapons(1);
    EXPECT_EQ(weapons.RandomizedWeaponArray().size(), 10u);
}

TEST(GameWeapons, DrawsAreDistinctAndEndEvenWhenTooFewCanBeDrawn)
{
    Catalogue catalogue;
    // Only weapons 0 and 2 can be drawn, with one and three entries. Asking for five must
    // therefore end with these two instead of searching for more.
    catalogue.SetTiers({4, 5, 2});
    GameWeapons& weapons = *catalogue.Weapons;
    const auto drawn = weapons.GetRandomWeapons(5);
    ASSERT_EQ(drawn.size(), 2u) << "every drawable weapon, once";
    EXPECT_EQ(std::set<BaseWeapon*>(drawn.begin(), drawn.end()),
              (std::set<BaseWeapon*> {weapons.AllWeapons[0], weapons.AllWeapons[2]}));
    EXPECT_TRUE(weapons.GetRandomWeapons(0).empty());
}

TEST(GameWeapons, WithNothingDrawableTheFirstTwoComeInEitherOrder)
{
    Catalogue catalogue;
    // With every weapon at tier 5 the weighted list is empty. The fallback then returns two
    // weapons even though one was asked for, so callers cannot rely on the requested count here.
    catalogue.SetTiers({});
    GameWeapons& weapons = *catalogue.Weapons;
    std::set<BaseWeapon*> firsts;
    for (int i = 0; i < 50; ++i) {
        const auto drawn = weapons.GetRandomWeapons(1);
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(std::set<BaseWeapon*>(drawn.begin(), drawn.end()),
                  (std::set<BaseWeapon*> {weapons.AllWeapons[0], weapons.AllWeapons[1]}));
        firsts.insert(drawn[0]);
    }
    // The generator is not seeded in this test. If both orders are equally likely, seeing just one
    // of them in 50 draws is practically impossible.
    EXPECT_EQ(firsts.size(), 2u) << "both orders turn up";
}

TEST(GameWeapons, StartWeaponFallsBackToTheSmgForNoneOrAnUnknownIndex)
{
    Catalogue catalogue;
    const GameWeapons& weapons = *catalogue.Weapons;
    VostremarTest::LogCapture log;
    EXPECT_EQ(weapons.StartWeapon(-1), weapons.SmgWeapon);
    EXPECT_EQ(weapons.StartWeapon(3), weapons.AllWeapons[3]);
    EXPECT_EQ(weapons.StartWeapon(11), weapons.Spas15Weapon);
    // An index of -1 means that no weapon was chosen and is not reported as a problem. Only the
    // index past the end, 12, is logged, and the message contains the number.
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_EQ(weapons.StartWeapon(12), weapons.SmgWeapon);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("12"), std::string::npos);
}

TEST(BaseWeapon, SelectingRaisesTheSessionLevelUpToItsMaximum)
{
    Catalogue catalogue;
    BaseWeapon& weapon = *catalogue.Weapons->SmgWeapon;
    weapon.SelectWeapon();
    weapon.SelectWeapon(); // the start weapon is selected twice when mounted
    EXPECT_EQ(weapon.ResultLevel(), 2);
    weapon.SessionLevel = 5;
    // The level is already at its maximum of 5, so another selection changes nothing.
    weapon.SelectWeapon();
    EXPECT_EQ(weapon.SessionLevel, 5);
}

std::string ErrorOf(const std::string& text)
{
    // Parsing and reading share one try block, so a syntax error and a bad field are returned the
    // same way. Any exception other than ContentError escapes and fails the test.
    try {
        (void)ReadWeaponContent(ContentFile::Parse(text, "weapons.toml").Root());
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

// One valid weapon block with the line of `key` replaced by `line`.
std::string SmgWith(const std::string& key, const std::string& line)
{
    std::string text = "[[weapon]]\nclass = \"SmgWeapon\"\ntier = 1\nicon = \"i\"\ntitle_key = \"t\"\n"
                       "description_key = \"d\"\noffset = [0, 1, 0]\ncooldown = 0.1\nscatter = 3\npellets = 1\n"
                       "shake = 0.1\nshot_sound = \"ShotLight\"\nshot_pitch = 1\n[weapon.projectile]\nspeed = 30\n"
                       "damage = [1, 2]\nduration = [0.5, 1]\nimpulse = 0\nsize = 0\nstart_size = [1, 1, 1]\n"
                       "end_size = [1, 1, 1]\nstart_color = [1, 1, 1, 1]\nend_color = [1, 1, 1, 1]\n"
                       "[weapon.projectile.penetration]\ncount = 1\nratio = 0.5\n"
                       "[weapon.model]\nmuzzle = [0, 0, 1]\n"
                       "parts = [ { name = \"body\", shape = \"box\", position = [0, 0, 0], scale = [1, 1, 1], color = [1, 1, 1, 1] } ]\n";
    // The leading newline and the trailing " = " make the key match as a whole, so "size" does not
    // find "start_size". Only the first match is replaced, and the key must exist, since a failed
    // search is not handled.
    const auto at = text.find("\n" + key + " = ");
    const auto end = text.find('\n', at + 1);
    // Replaces from the start of the key up to, but not including, the line's newline. A
    // replacement that contains a newline itself adds a line, which is how the unknown keys get
    // in.
    return text.replace(at + 1, end - at - 1, line);
}

TEST(WeaponContent, BrokenFilesNameTheFileLineAndField)
{
    struct Case {
        std::string Text;
        // Compared in full, so the file name, line, field path and wording are all fixed by the
        // test.
        std::string Error;
    };
    // Several values probe conversions as well as limits. 4294967297 is 2^32 + 1 and would wrap to
    // a valid 1 if cut to 32 bits before the check, and 3.5e38 is larger than a float can hold. A
    // missing field is reported at the line of its table, here 1. The last case leaves the block
    // unchanged: the block is valid, but reading still fails because the catalogue needs an entry
    // for FlamethrowerWeapon too.
    const Case cases[] = {
        {SmgWith("cooldown", "# no cooldown"), "weapons.toml:1: field 'weapon[0].cooldown': missing"},
        {SmgWith("pellets", "pellets = \"many\""), "weapons.toml:10: field 'weapon[0].pellets': expected an integer"},
        {SmgWith("class", "class = \"LaserWeapon\""),
         "weapons.toml:2: field 'weapon[0].class': unknown weapon class 'LaserWeapon'"},
        {SmgWith("count", "count = -2"), "weapons.toml:25: field 'weapon[0].projectile.penetration.count': must lie in [0, 100]"},
        {SmgWith("count", "count = 2147483647"),
         "weapons.toml:25: field 'weapon[0].projectile.penetration.count': must lie in [0, 100]"},
        {SmgWith("shot_sound", "shot_sound = \"ShotLaser\""),
         "weapons.toml:12: field 'weapon[0].shot_sound': unknown sound 'ShotLaser'"},
        {SmgWith("damage", "damage = [5, 2]"), "weapons.toml:16: field 'weapon[0].projectile.damage': needs 0 <= min <= max"},
        {SmgWith("pellets", "pellets = 0"), "weapons.toml:10: field 'weapon[0].pellets': must lie in [1, 64]"},
        {SmgWith("pellets", "pellets = 2147483647"), "weapons.toml:10: field 'weapon[0].pellets': must lie in [1, 64]"},
        {SmgWith("pellets", "pellets = 100000"), "weapons.toml:10: field 'weapon[0].pellets': must lie in [1, 64]"},
        {SmgWith("pellets", "pellets = 4294967297"),
         "weapons.toml:10: field 'weapon[0].pellets': integer out of range (must lie in [-2147483648, 2147483647])"},
        {SmgWith("cooldown", "cooldown = inf"), "weapons.toml:8: field 'weapon[0].cooldown': must be a finite number"},
        {SmgWith("cooldown", "cooldown = 0"), "weapons.toml:8: field 'weapon[0].cooldown': must lie in [0.01, 600]"},
        {SmgWith("speed", "speed = 3.5e38"), "weapons.toml:15: field 'weapon[0].projectile.speed': must lie within +-1000000"},
        {SmgWith("duration", "duration = [0.5, 1e5]"),
         "weapons.toml:17: field 'weapon[0].projectile.duration': needs 0 < min <= max <= 600 seconds"},
        {SmgWith("offset", "offset = [0, nan, 0]"), "weapons.toml:7: field 'weapon[0].offset': must be a finite number"},
        {SmgWith("shake", "shake = 0.1\nshaek = 2"),
         "weapons.toml:12: field 'weapon[0].shaek': unknown key (the nearest known key is 'shake')"},
        {SmgWith("ratio", "ratio = 0.5\nRatio = 0.5"),
         "weapons.toml:27: field 'weapon[0].projectile.penetration.Ratio': unknown key (the nearest known key is 'ratio')"},
        {SmgWith("tier", "tier = 1"), "weapons.toml:1: field 'weapon': no entry for FlamethrowerWeapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ErrorOf(c.Text), c.Error);
    }
}

} // namespace
