// Zero-length vectors are normalised to zero at the thresholds the controls use, so no path
// divides by zero. The desktop aim casts the camera's ray through the cursor against the fire
// area, a ground area big enough for any run; a miss leaves the stick values.
#include "game/player/PlayerInputSystems.h"

#include "engine/input/InputState.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/CombatComponents.h"
#include "game/core/ControlBindings.h"
#include "game/core/EnemyComponents.h"
#include "game/core/GameData.h"
#include "game/core/HudMessages.h"
#include "game/core/Layers.h"
#include "game/core/PlayerComponents.h"
#include "game/player/AimAssist.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputManager.h"
#include "game/core/PlayerPace.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Zelvorin::Vostremar {

using namespace Engine::Ecs;

// Run decides fire by this threshold for the sticks, while ReadGamepad leaves it to the bindings.
// The comparison is exact, so both constants have to change together.
static_assert(PlayerInputSystem::FireThresholdSquared == ControlBindings::StickThresholdSquared,
              "a stick bound to fire fires where the aim stick does");

namespace {

// A point of the fire area farther than this along the cursor's ray is not found, and the aim then
// stays as the stick gave it.
constexpr float AimRayLength = 300.0f;
constexpr float FullAimDistance = 10.0f;
constexpr float RadiansToDegrees = 57.29578f;

glm::vec3 NormalisedOrZero(const glm::vec3& v)
{
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// Gives no ray while the controller has no camera rig or the rig has no camera. The vertical
// coordinate is mirrored: in a viewport 720 high, a cursor at 20 is passed on as 700. Without the
// graphics service a viewport of 1280 by 720 is assumed.
std::optional<Engine::Ray> CursorRay(const PlayerController& controller, glm::vec2 mouse)
{
    const PlayerCameraController* rig = controller.PlayerCameraController;
    if (!rig || !rig->Camera)
        return std::nullopt;
    const auto* graphics = controller.GetRuntime().GetService<Engine::Graphics>();
    const glm::vec2 viewport = graphics ? glm::vec2(graphics->Viewport()) : glm::vec2(1280.0f, 720.0f);
    return Engine::ScreenPointToRay(rig->Camera->Lens(), {mouse.x, viewport.y - mouse.y}, viewport);
}

} // namespace

// Within ten units the result is the ground offset divided by ten: (3, 0, 4) has length 5, so m is
// 0.5 and the aim is (0.3, 0.4). Farther out the length is capped at 1, and a height difference
// shortens it, since height counts in the length but is left out of the result. On false,
// direction is untouched.
bool PlayerInputSystem::AimFromCursor(const glm::vec3& offset, glm::vec2& direction)
{
    const float squared = glm::dot(offset, offset);
    if (!(squared > FloatEpsilon::Smallest))
        return false;
    const float length = std::sqrt(squared);
    const glm::vec3 n = NormalisedOrZero(offset);
    const float m = std::min(length / FullAimDistance, 1.0f);
    direction = {m * n.x, m * n.z};
    return true;
}

void PlayerInputSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _inputs = &_world->GetFilter(Inc<PlayerInput> {});
    _playerController = injector.Get<PlayerController>();
    _layers = injector.Get<Layers>();
    _gameData = injector.Get<GameData>();
    // Leaving out the dead keeps AssistAim from snapping to an enemy that has already fallen.
    _enemies = &_world->GetFilter(Inc<EcsTransform, Enemy> {}, Exc<Dead> {});
}

// The order matters. The aim assist control is read first, so a switch takes effect in the same
// frame. Stick values are written next and serve as the fallback when the desktop or gamepad
// reader finds no input state. The assist comes last because it bends whatever aim the device
// produced. A dead entity skips all of this and only runs down.
void PlayerInputSystem::Run(Systems&)
{
    if (!_playerController)
        return;
    PlayerInputManager* manager = _playerController->PlayerInputManager;
    // Unscaled time lets a dying player's input run down even while the game is slowed or stopped.
    const float unscaled = _playerController->GetTime().UnscaledDeltaTime();
    ToggleAimAssist();
    auto& inputs = _world->GetPool<PlayerInput>();
    auto& dead = _world->GetPool<Dead>();
    for (Entity entity : _inputs->Each()) {
        PlayerInput& input = inputs.Get(entity);
        if (dead.Has(entity)) {
            RunDown(input, unscaled);
            continue;
        }
        input.Movement = manager ? manager->Direction(manager->MovementJoystick) : glm::vec2(0.0f);
        input.Direction = manager ? manager->Direction(manager->DirectionJoystick) : glm::vec2(0.0f);
        // The squared length is compared to spare a root: a push of 0.4 gives 0.16 and fires, a
        // push of 0.3 gives 0.09 and does not.
        input.Fire = glm::dot(input.Direction, input.Direction) > FireThresholdSquared;
        if (manager && !manager->IsMobilePlatform())
            ReadDesktop(input);
        else if (manager && manager->UsesGamepad())
            ReadGamepad(input);
        if (_gameData && _gameData->Gameplay.AimAssist)
            AssistAim(input);
    }
}

// The aim assist control switches the profile's aim assist during a run (kept when the
// profile is written) and says so on the HUD.
void PlayerInputSystem::ToggleAimAssist()
{
    if (!_gameData || !ActionPressed(_playerController->GetRuntime(), ControlAction::AimAssist))
        return;
    bool& assist = _gameData->Gameplay.AimAssist;
    assist = !assist;
    ShowOnHud(*_world, Localization::Localize(assist ? "aim_assist_on" : "aim_assist_off"));
}

// The heading snaps to the nearest living enemy in a small cone around the aim; its length,
// and so the fire decision already made, stays.
void PlayerInputSystem::AssistAim(PlayerInput& input) const
{
    // Offsets are taken on the ground, x to x and z to y, to match the axes of the aim vector.
    // With no enemy to snap to, the aim is left as it was.
    AimAssist assist(input.Direction);
    const glm::vec3 me = _playerController->GetTransform().Position();
    auto& poses = _world->GetPool<EcsTransform>();
    for (Entity enemy : _enemies->Each()) {
        const glm::vec3 at = poses.Get(enemy).Position;
        assist.Consider({at.x - me.x, at.z - me.z});
    }
    if (const auto snapped = assist.Snapped())
        input.Direction = *snapped;
}

// Each call closes a share t of the gap: at 0.05 seconds t is 0.2, so an aim of length 1 shrinks
// to 0.802. The clamp makes a frame of a quarter second or more land on the target instead of
// overshooting. The aim shrinks towards length 0.01, not 0, so its heading survives.
void PlayerInputSystem::RunDown(PlayerInput& input, float unscaledDeltaTime) const
{
    const float t = std::clamp(unscaledDeltaTime * 4.0f, 0.0f, 1.0f);
    input.Movement += (glm::vec2(0.0f) - input.Movement) * t;
    const float length = glm::length(input.Direction);
    const glm::vec2 heading = length > 0.00001f ? input.Direction / length : glm::vec2(0.0f);
    input.Direction += (heading * 0.01f - input.Direction) * t;
    input.Fire = false;
}

// Run calls this only when the controller has an input manager, which is used here without a test.
void PlayerInputSystem::ReadDesktop(PlayerInput& input) const
{
    const Engine::InputState* state = _playerController->PlayerInputManager->Input();
    if (!state)
        return;
    const ControlBindings& bindings = Bindings();
    input.Movement = bindings.Movement(*state, Engine::InputDevice::KeyboardMouse);
    const Engine::LayerMask fireArea = _layers ? _layers->FireArea : 0;
    // A missing ray, a missed cast or a cursor on the character all leave the direction Run took
    // from the stick, which is why the result can be ignored.
    if (const auto ray = CursorRay(*_playerController, state->MousePosition()))
        if (const auto hit = Engine::Physics::Raycast(ray->Origin, ray->Direction, AimRayLength, fireArea))
            (void)AimFromCursor(hit->Point - _playerController->GetTransform().Position(), input.Direction);
    // While time is all but stopped the fire binding is not read and Fire stays as the stick set
    // it, so a click made then does not start a shot.
    if (!(_playerController->GetTime().TimeScale() < 0.0001f))
        input.Fire = bindings.Held(*state, ControlAction::Fire, Engine::InputDevice::KeyboardMouse);
}

// The sticks already aim; movement and fire come from the gamepad's bindings (by default the
// left stick, and the aim stick pushed past the fire threshold, as for the sticks of a phone).
void PlayerInputSystem::ReadGamepad(PlayerInput& input) const
{
    // Returning early keeps the movement and fire that Run took from the sticks.
    const Engine::InputState* state = _playerController->PlayerInputManager->Input();
    if (!state)
        return;
    const ControlBindings& bindings = Bindings();
    input.Movement = bindings.Movement(*state, Engine::InputDevice::Gamepad);
    input.Fire = bindings.Held(*state, ControlAction::Fire, Engine::InputDevice::Gamepad);
}

const ControlBindings& PlayerInputSystem::Bindings() const
{
    return _gameData ? _gameData->Controls : ControlBindings::Current();
}

// A push of (0.1, 0) gives 0.4 of full speed, while (0.5, 0.5) becomes (2, 2) and is cut back to
// length 1, so diagonals are no faster.
glm::vec3 PlayerControlSystem::MovementVector(glm::vec2 movement)
{
    glm::vec3 m(4.0f * movement.x, 0.0f, 4.0f * movement.y);
    if (glm::dot(m, m) > 1.0f)
        m = NormalisedOrZero(m);
    return m;
}

void PlayerControlSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    // Dead is not excluded, so a dying player coasts to a stop on the movement that RunDown eases
    // off.
    _players = &_world->GetFilter(Inc<EcsTransform, PlayerInput, Speed> {});
    _timeSpeeds = &PlayerPace::TimeSpeeds(*_world);
    _time = PlayerPace::FindClock(injector);
}

void PlayerControlSystem::Run(Systems&)
{
    if (!_time)
        return;
    const float dt = PlayerPace::DeltaTime(_time->DeltaTime(), *_world, *_timeSpeeds);
    auto& poses = _world->GetPool<EcsTransform>();
    auto& inputs = _world->GetPool<PlayerInput>();
    auto& speeds = _world->GetPool<Speed>();
    for (Entity entity : _players->Each()) {
        EcsTransform& pose = poses.Get(entity);
        const PlayerInput& input = inputs.Get(entity);
        const Speed& speed = speeds.Get(entity);
        pose.Position += MovementVector(input.Movement) * dt * speed.MovementTarget;
        // Below an aim length of 0.01 the character keeps its last facing, as a zero vector has no
        // direction to turn to.
        if (glm::dot(input.Direction, input.Direction) > 0.0001f) {
            const glm::vec3 forward = NormalisedOrZero({input.Direction.x, 0.0f, input.Direction.y});
            const glm::quat target = Engine::Math::LookRotation(forward);
            pose.Rotation = Engine::Math::RotateTowards(pose.Rotation, target, dt * speed.Rotation);
        }
    }
}

// The angle from the x axis gets its sign from the z part of the aim, so the result is five times
// the aim laid on the ground. For (0, -0.5) theta is -90 degrees and g is 2.5, giving (0, 0,
// -2.5). A zero aim gives zero through g.
glm::vec3 PlayerCameraSystem::LookAhead(glm::vec2 direction)
{
    const glm::vec3 a = NormalisedOrZero({direction.x, 0.0f, direction.y});
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    const float root = std::sqrt(glm::dot(a, a) * glm::dot(x, x));
    // Rounding can push the cosine just past 1, where acos has no value, hence the clamp.
    const float unsigned_ = root < 1e-15f ? 0.0f : std::acos(std::clamp(glm::dot(a, x) / root, -1.0f, 1.0f)) * RadiansToDegrees;
    const float theta = glm::dot(glm::vec3(0.0f, 1.0f, 0.0f), glm::cross(a, x)) >= 0.0f ? unsigned_ : -unsigned_;
    const float g = 5.0f * glm::length(direction);
    const float radians = theta / RadiansToDegrees;
    return g * glm::vec3(std::cos(radians), 0.0f, std::sin(radians));
}

void PlayerCameraSystem::Inject(const Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<EcsTransform, PlayerInput> {});
    _playerController = injector.Get<PlayerController>();
    _gameData = injector.Get<GameData>();
}

void PlayerCameraSystem::Run(Systems&)
{
    if (!_playerController || !_playerController->PlayerCameraController)
        return;
    Engine::Transform* pivot = _playerController->PlayerCameraController->Pivot;
    if (!pivot)
        return;
    // At 0.05 seconds the pivot covers a fifth of the remaining way; from a quarter second on it
    // arrives in one step without overshooting.
    const float t = std::clamp(_playerController->GetTime().UnscaledDeltaTime() * 4.0f, 0.0f, 1.0f);
    const glm::vec3 centre = _playerController->GetTransform().Position();
    // The player's "camera lead" setting keeps all, half or none of the look-ahead.
    const float lead = _gameData ? CameraLeadFactor(_gameData->Gameplay.Lead) : 1.0f;
    auto& inputs = _world->GetPool<PlayerInput>();
    for (Entity entity : _players->Each()) {
        const glm::vec3 p = pivot->Position();
        const glm::vec3 target = centre + LookAhead(inputs.Get(entity).Direction) * lead;
        pivot->SetPosition(p + (target - p) * t);
    }
}

} // namespace Zelvorin::Vostremar
