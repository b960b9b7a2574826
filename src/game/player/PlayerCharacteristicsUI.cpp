/*
 * Connects the HUD's fields to widgets and keeps an upgrade gauge in step with its value. Bars and
 * labels are picked by their position in the hierarchy, so reordering them under the root changes
 * what the fields point to. A missing one leaves a null pointer, not an error. The gauge remembers
 * the value it was given, which lets value and maximum be set in either order.
 */
#include "game/player/PlayerCharacteristicsUI.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"
#include "game/player/PlayerLevelUpInfo.h"
#include "game/player/PlayerController.h"

#include <vector>

namespace Zelvorin::Vostremar {

namespace {

template <class T>
T* Nth(const std::vector<T*>& items, std::size_t index)
{
    return index < items.size() ? items[index] : nullptr;
}

} // namespace

void PlayerCharacteristicsUpgradeElement::Bind(Engine::Widget& root)
{
    _root = &root;
    _progressBar = root.FindInChildren<Engine::Slider>();
}

void PlayerCharacteristicsUpgradeElement::SetCurrentValue(int currentValue)
{
    _currentValue = currentValue;
    if (_progressBar)
        _progressBar->SetValue(static_cast<float>(currentValue));
    if (_root)
        _root->SetActive(currentValue > 0);
}

void PlayerCharacteristicsUpgradeElement::SetMaxValue(int maxValue)
{
    if (!_progressBar)
        return;
    // With a maximum of 1, a value of 3 shows as 1; raising the maximum to 5 and setting 3 again
    // shows 3.
    _progressBar->SetMaxValue(static_cast<float>(maxValue));
    // The value was clamped to the old maximum when it was set; the new range can hold it.
    _progressBar->SetValue(static_cast<float>(_currentValue));
}

void PlayerCharacteristicsUI::Bind(Engine::Widget& root)
{
    std::vector<Engine::Slider*> sliders;
    root.CollectInChildren(sliders);
    HealthBar = Nth(sliders, 0);
    ExperienceBar = Nth(sliders, 1);
    std::vector<Engine::Text*> labels;
    root.CollectInChildren(labels);
    SessionTimeLabel = Nth(labels, 0);
    CollectedMoneyLabel = Nth(labels, 1);
    LevelLabel = Nth(labels, 2);
}

void PlayerCharacteristicsUI::OnAuthoring()
{
    Upgrades = Object().GetComponentInChildren<PlayerCharacteristicsUpgradesUI>(true);
    LevelUpInfo = Object().GetComponentInChildren<PlayerLevelUpInfo>(true);
}

// The controller's authoring does not look for the HUD; the HUD hands itself over.
void PlayerCharacteristicsUI::Awake()
{
    // If the scene has no controller at this point, nothing is linked.
    if (PlayerController* controller = GetScene().FindFirst<PlayerController>())
        controller->playerCharacteristicsUI = this;
}

} // namespace Zelvorin::Vostremar
