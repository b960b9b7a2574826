#pragma once

#include "foundation/Bridge/MonoProvider.h"

namespace Engine {
class Slider;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

class PlayerLevelUpInfo;

// One gauge of the HUD: the run level of one upgrade, shown only once it has been taken.
class PlayerCharacteristicsUpgradeElement final : public Engine::Component {
public:
    // Authoring: the gauge's root widget and the first slider below it.
    void Bind(Engine::Widget& root);

    // The slider shows currentValue; the gauge is shown exactly when it is above 0.
    void SetCurrentValue(int currentValue);
    void SetMaxValue(int maxValue);

    [[nodiscard]] Engine::Widget* Root() const { return _root; }
    [[nodiscard]] Engine::Slider* ProgressBar() const { return _progressBar; }

private:
    Engine::Widget* _root = nullptr;
    Engine::Slider* _progressBar = nullptr;
    int _currentValue = 0; // re-applied when the maximum grows past it
};

// The ten upgrade gauges, one per upgrade and named after it.
class PlayerCharacteristicsUpgradesUI final : public Engine::Component {
public:
    PlayerCharacteristicsUpgradeElement* HealthUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* SpeedUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* DamageUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* MagnetUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* ShieldUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* ExperienceUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* GreedUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* PenetrationUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* ProjectileSizeUpgrade = nullptr;
    PlayerCharacteristicsUpgradeElement* ProjectileSpeedUpgrade = nullptr;
};

// The in-run HUD panel: health and experience bars, level, run time, money, the upgrade
// gauges and the message line. Written every late frame by UpdatePlayerUISystem.
class PlayerCharacteristicsUI final : public AuthoredComponent {
public:
    // Width of the health bar at 100 maximum health; it grows with the maximum.
    static constexpr float HealthBarWidthPerHundred = 256.0f;

    Engine::Slider* HealthBar = nullptr;
    Engine::Slider* ExperienceBar = nullptr;
    Engine::Text* LevelLabel = nullptr;
    Engine::Text* SessionTimeLabel = nullptr;
    Engine::Text* CollectedMoneyLabel = nullptr;
    PlayerCharacteristicsUpgradesUI* Upgrades = nullptr;
    PlayerLevelUpInfo* LevelUpInfo = nullptr;
    // The fight readouts, set by name rather than found by order: the health figure on the
    // health bar, the run's kills and the weapon in hand with its level.
    Engine::Text* HealthLabel = nullptr;
    Engine::Text* KillsLabel = nullptr;
    Engine::Text* WeaponLabel = nullptr;

    // Authoring of the widgets: among the sliders below root in hierarchy order the first is
    // the health bar and the second the experience bar; among the labels, the first is the run
    // time, the second the money and the third the level.
    void Bind(Engine::Widget& root);
    // Authoring of the parts: the first upgrade gauges and message line below this object.
    void OnAuthoring() override;

protected:
    // Hands itself to the scene's player controller, whichever part of the scene came first.
    void Awake() override;
};

} // namespace Zelvorin::Vostremar
