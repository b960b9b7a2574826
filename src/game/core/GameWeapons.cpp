/*
 * Fills the weapon catalogue from the objects below this one and draws from it by tier.
 * OnAuthoring collects the weapons in hierarchy order; GetRandomWeapons has
 * SetupRandomizedWeaponArray expand them into a list of indices, then picks from that list until
 * it has enough distinct weapons. Once the list has entries it is kept, so it stays right only
 * while AllWeapons and the tiers do not change. StartWeapon reads AllWeapons by position and does
 * not use the list.
 */
#include "game/core/GameWeapons.h"

#include "engine/log/Log.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

template <class T>
T* FirstBelow(const Engine::SceneObject& root)
{
    return root.GetComponentInChildren<T>(true);
}

// In place: for each i, swap element i with a uniform pick from [i, n).
void Shuffle(std::vector<BaseWeapon*>& weapons)
{
    const int count = static_cast<int>(weapons.size());
    // Position i is settled after its swap. The range starts at i, not i + 1, so that an element
    // may also stay where it is.
    for (int i = 0; i < count; ++i)
        std::swap(weapons[static_cast<std::size_t>(i)],
                  weapons[static_cast<std::size_t>(Engine::Random::Game().Range(i, count))]);
}

constexpr int NeverDrawnTier = 5;

} // namespace

void GameWeapons::OnAuthoring()
{
    const Engine::SceneObject& root = Object();
    GameData = GetScene().FindFirst<Vostremar::GameData>();
    FlamethrowerWeapon = FirstBelow<Vostremar::FlamethrowerWeapon>(root);
    MinigunWeapon = FirstBelow<Vostremar::MinigunWeapon>(root);
    RocketLauncherWeapon = FirstBelow<Vostremar::RocketLauncherWeapon>(root);
    SmgWeapon = FirstBelow<Vostremar::SmgWeapon>(root);
    VulcanWeapon = FirstBelow<Vostremar::VulcanWeapon>(root);
    AssaultRifleWeapon = FirstBelow<Vostremar::AssaultRifleWeapon>(root);
    MachineGunWeapon = FirstBelow<Vostremar::MachineGunWeapon>(root);
    RailgunWeapon = FirstBelow<Vostremar::RailgunWeapon>(root);
    ShotgunWeapon = FirstBelow<Vostremar::ShotgunWeapon>(root);
    DoubleBarreledGunWeapon = FirstBelow<Vostremar::DoubleBarreledGunWeapon>(root);
    Spas12Weapon = FirstBelow<Vostremar::Spas12Weapon>(root);
    Spas15Weapon = FirstBelow<Vostremar::Spas15Weapon>(root);
    AllWeapons.clear();
    root.GetComponentsInChildren(AllWeapons, true);
}

void GameWeapons::Awake()
{
    EcsInjector::AddInjection(this);
    if (!GameData)
        GameData = GetScene().FindFirst<Vostremar::GameData>();
}

void GameWeapons::OnDestroy() { EcsInjector::RemoveInjection(this); }

void GameWeapons::SetupRandomizedWeaponArray()
{
    // Empty means not built yet or nothing drawable; in the second case each call walks the
    // catalogue again, hence the reset of the count.
    if (!_randomizedWeaponArray.empty())
        return;
    _drawableCount = 0;
    for (std::size_t i = 0; i < AllWeapons.size(); ++i) {
        // Tiers 1, 3 and 5 at positions 0, 1 and 2 give weights 4, 2 and 0: the list becomes 0 0 0
        // 0 1 1 and the drawable count 2.
        const int weight = NeverDrawnTier - AllWeapons[i]->Tier;
        for (int copy = 0; copy < weight; ++copy)
            _randomizedWeaponArray.push_back(static_cast<int>(i));
        if (weight > 0)
            ++_drawableCount;
    }
}

std::vector<BaseWeapon*> GameWeapons::GetRandomWeapons(int count)
{
    SetupRandomizedWeaponArray();
    std::vector<BaseWeapon*> drawn;
    // count plays no part here: up to two weapons come back whatever was asked for.
    if (_randomizedWeaponArray.empty()) {
        const auto firstTwo = std::min<std::size_t>(2, AllWeapons.size());
        drawn.assign(AllWeapons.begin(), AllWeapons.begin() + static_cast<std::ptrdiff_t>(firstTwo));
        Shuffle(drawn);
        return drawn;
    }
    // Drawing until `count` distinct weapons are found would never end when fewer can be drawn.
    const int wanted = std::min(count, _drawableCount);
    const int length = static_cast<int>(_randomizedWeaponArray.size());
    // A count of zero or less skips the loop and gives an empty result.
    while (static_cast<int>(drawn.size()) < wanted) {
        // Uniform over the entries, not the weapons: in the list 0 0 0 0 1 1, weapon 0 holds four
        // of the six chances.
        const int k = Engine::Random::Game().Range(0, length);
        BaseWeapon* weapon = AllWeapons[static_cast<std::size_t>(_randomizedWeaponArray[static_cast<std::size_t>(k)])];
        if (std::find(drawn.begin(), drawn.end(), weapon) == drawn.end())
            drawn.push_back(weapon);
    }
    return drawn;
}

BaseWeapon* GameWeapons::StartWeapon(int startWeaponId) const
{
    // Tested before the cast below, which would turn a negative id into a huge index and log a
    // warning for a choice that was simply never made.
    if (startWeaponId < 0)
        return SmgWeapon;
    if (static_cast<std::size_t>(startWeaponId) >= AllWeapons.size()) {
        Engine::Log::Warn("Stored start weapon {0} is not in the catalogue of {1} weapons; starting with the default weapon",
                     startWeaponId, AllWeapons.size());
        return SmgWeapon;
    }
    return AllWeapons[static_cast<std::size_t>(startWeaponId)];
}

} // namespace Zelvorin::Vostremar
