#pragma once

#include "game/menus/MenuButton.h"

#include <memory>

namespace Engine {
class CanvasGroup;
class RewardedAd;
} // namespace Engine

namespace Zelvorin::Vostremar {

class BaseWeapon;
class GameWeapons;
class SelectWeaponScreen;

// The menu's play button: opens the start weapon screen.
class PlayButton final : public MenuButton {
public:
    void Bind(Engine::Button* button, SelectWeaponScreen* selectWeaponScreen);

protected:
    void OnMenuClick() override;

private:
    SelectWeaponScreen* _selectWeaponScreen = nullptr;
};

// Re-rolls the start weapon once per visit of the menu, for a rewarded advertisement. After
// the first click the button stays disabled whatever the outcome.
class ChangeWeaponButton final : public MenuButton {
public:
    static constexpr const char* ChangeStartWeaponRewardedAd = "Rewarded_Android";

    // Authoring: the button, its own canvas group (dimmed to 0.25 once used) and the screen
    // whose weapon it changes; the catalogue is the scene's.
    void Bind(Engine::Button* button, Engine::CanvasGroup* buttonGroup, SelectWeaponScreen* selectWeaponScreen);
    void OnAuthoring() override;

    // A weapon drawn by tier weight that differs from the shown one becomes the shown one.
    // When the draw can only give the shown weapon, it stays (and a warning is logged).
    void GetRandomWeapon();
    [[nodiscard]] const std::shared_ptr<Engine::RewardedAd>& RewardedAd() const { return _rewardedAd; }

protected:
    void OnMenuClick() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool CanDrawAnotherWeapon(const BaseWeapon* shown) const;
    void Subscribe(Engine::RewardedAd& ad);

    SelectWeaponScreen* _selectWeaponScreen = nullptr;
    GameWeapons* _gameWeapons = nullptr;
    Engine::CanvasGroup* _buttonGroup = nullptr;
    std::shared_ptr<Engine::RewardedAd> _rewardedAd;
};

} // namespace Zelvorin::Vostremar
