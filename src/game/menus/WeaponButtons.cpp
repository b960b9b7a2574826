/*
 * Handles clicks on two menu buttons: one opens the weapon screen, the other trades a rewarded
 * advertisement for a different start weapon. The second works as a chain of callbacks: the click
 * creates the advertisement, subscribes to it and loads it, OnLoaded shows it, and OnUserRewarded
 * calls GetRandomWeapon, which replaces the screen's selected weapon. A failure at any step is at
 * most logged and leaves the weapon as it was.
 */
#include "game/menus/WeaponButtons.h"

#include "engine/ads/AdService.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/ArrayEx.h"
#include "game/menus/MenuServices.h"
#include "game/menus/SelectWeaponScreen.h"
#include "game/core/GameWeapons.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void PlayButton::Bind(Engine::Button* button, SelectWeaponScreen* selectWeaponScreen)
{
    Value = button;
    _selectWeaponScreen = selectWeaponScreen;
}

void PlayButton::OnMenuClick()
{
    if (_selectWeaponScreen)
        _selectWeaponScreen->Show();
}

void ChangeWeaponButton::Bind(Engine::Button* button, Engine::CanvasGroup* buttonGroup,
                              SelectWeaponScreen* selectWeaponScreen)
{
    Value = button;
    _buttonGroup = buttonGroup;
    _selectWeaponScreen = selectWeaponScreen;
}

void ChangeWeaponButton::OnAuthoring() { _gameWeapons = Object().GetScene().FindFirst<GameWeapons>(); }

void ChangeWeaponButton::OnMenuClick()
{
    // Done before the checks below, so a click without working services is used up too, and no
    // second advertisement can be requested while one is loading.
    if (Value)
        Value->Interactable = false;
    if (_buttonGroup)
        _buttonGroup->SetAlpha(0.25f);
    if (!ServicesCoreInitialized(GetRuntime()))
        return;
    auto* ads = GetRuntime().GetService<Engine::AdService>();
    if (!ads)
        return;
    _rewardedAd = ads->CreateRewardedAd(ChangeStartWeaponRewardedAd);
    // The handlers are attached before Load, so a result that arrives at once is not missed.
    Subscribe(*_rewardedAd);
    _rewardedAd->Load();
}

void ChangeWeaponButton::Subscribe(Engine::RewardedAd& ad)
{
    // The handlers live in the advertisement this component owns: dropping it with the
    // component drops them, so they never run on a destroyed button.
    const std::string name = Object().Name();
    ad.OnLoaded = [this, name] {
        Engine::Log::Info("Ads in {0} loaded", name);
        if (_rewardedAd)
            _rewardedAd->Show();
    };
    ad.OnFailedToLoad = [name](const std::string& message) { Engine::Log::Error("Can't load ads in {0}: {1}", name, message); };
    ad.OnShown = [name] { Engine::Log::Info("Ads in {0} shown", name); };
    ad.OnFailedToShow = [name](const std::string& message) { Engine::Log::Error("Can't show ads in {0}: {1}", name, message); };
    ad.OnUserRewarded = [this, name] {
        Engine::Log::Info("Ads in {0} rewarded", name);
        GetRandomWeapon();
    };
}

// Guards the loop in GetRandomWeapon, which could not end if each possible draw gave the shown
// weapon. It needs a catalogue and an already prepared weighted array.
bool ChangeWeaponButton::CanDrawAnotherWeapon(const BaseWeapon* shown) const
{
    const auto& all = _gameWeapons->AllWeapons;
    const auto& weighted = _gameWeapons->RandomizedWeaponArray();
    // The range is clipped to the catalogue's size: with one weapon just that one is tested, and
    // an empty catalogue gives false.
    if (weighted.empty()) // the draw then offers the first two weapons of the catalogue
        return std::any_of(all.begin(), all.begin() + std::min<std::ptrdiff_t>(2, std::ssize(all)),
                           [shown](const BaseWeapon* weapon) { return weapon != shown; });
    // The entries are catalogue indices, and one outside the catalogue does not count. For entries
    // 2, 2, 5 with weapon 2 shown, the 5 is enough if the catalogue has at least six weapons and
    // that one differs.
    return std::any_of(weighted.begin(), weighted.end(), [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < all.size() && all[static_cast<std::size_t>(index)] != shown;
    });
}

void ChangeWeaponButton::GetRandomWeapon()
{
    if (!_gameWeapons || !_selectWeaponScreen)
        return;
    BaseWeapon* shown = _selectWeaponScreen->SelectedWeapon;
    // Prepared first because the check below reads the weighted array.
    _gameWeapons->SetupRandomizedWeaponArray();
    if (!CanDrawAnotherWeapon(shown)) {
        Engine::Log::Warn("The re-roll can draw no weapon other than the one shown; it stays");
        return;
    }
    BaseWeapon* drawn = shown;
    // Draws one weapon at a time until it differs from the shown one; an empty draw counts as the
    // shown weapon and is tried again.
    while (drawn == shown) {
        std::vector<BaseWeapon*> weapons = _gameWeapons->GetRandomWeapons(1);
        drawn = weapons.empty() ? shown : ArrayEx::Shuffle(weapons).front();
    }
    _selectWeaponScreen->SelectedWeapon = drawn;
}

void ChangeWeaponButton::OnDestroy()
{
    if (_rewardedAd) {
        // These two handlers use this component, the others just a copied name. They are cleared
        // before the reset because another holder of the shared pointer could keep the
        // advertisement alive longer.
        _rewardedAd->OnLoaded = {};
        _rewardedAd->OnUserRewarded = {};
    }
    _rewardedAd.reset();
}

} // namespace Zelvorin::Vostremar
