/*
 * Each run folds the living players' input into two flags; once both are set, it hides the hint
 * and records that in the game data. That record is tested first, so later runs stop before any
 * input is read. Until then the hint is explained afresh on each run, which lets it follow a
 * change of device.
 */
#include "game/player/ControlsHintSystem.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/core/CombatComponents.h"
#include "game/core/GameData.h"
#include "game/core/PlayerComponents.h"
#include "game/player/ControlsHint.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputManager.h"

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

namespace {

constexpr float MovedSquared = 0.01f; // a tenth of the stick, or any key

ControlsDevice DeviceInUse(PlayerController* controller)
{
    if (!controller)
        return ControlsDevice::KeyboardAndMouse;
    // Touch is settled first, so on a mobile platform the input manager is not asked.
    if (const auto* platform = controller->GetRuntime().GetService<Engine::Platform>(); platform && platform->IsMobile())
        return ControlsDevice::Touch;
    PlayerInputManager* manager = controller->PlayerInputManager;
    return manager && manager->IsMobilePlatform() ? ControlsDevice::Gamepad : ControlsDevice::KeyboardAndMouse;
}

} // namespace

void ControlsHintSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<Player, PlayerInput> {}, Exc<Dead> {});
    _gameData = injector.Get<GameData>();
    _hint = injector.Get<ControlsHint>();
    _playerController = injector.Get<PlayerController>();
}

void ControlsHintSystem::Run(Systems&)
{
    if (!_hint)
        return;
    if (!_gameData || _gameData->Gameplay.ControlsHintShown) {
        _hint->IsShown = false;
        return;
    }
    auto& inputs = _world->GetPool<PlayerInput>();
    for (Entity entity : _players->Each()) {
        const PlayerInput& input = inputs.Get(entity);
        // Once true, a flag stays true, so moving and firing may happen on different frames. A
        // stick at (0.08, 0.08) gives 0.0128 and counts; (0.05, 0.05) gives 0.005 and does not.
        _moved = _moved || glm::dot(input.Movement, input.Movement) > MovedSquared;
        _fired = _fired || input.Fire;
    }
    if (_moved && _fired) {
        _gameData->Gameplay.ControlsHintShown = true; // saved with the profile
        _hint->IsShown = false;
        return;
    }
    _hint->Explain(DeviceInUse(_playerController));
    _hint->IsShown = true;
}

} // namespace Zelvorin::Vostremar
