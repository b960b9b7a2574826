// The character's part of the game scene: the fire area, the character with its body, model,
// providers and weapon mount, the stick controls and the camera rig. The run's managers it
// links to (upgrades, camera shake) come from the profile and core parts, built before it.
#include "game/assembly/SceneParts.h"

#include "game/assembly/GameContent.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/CameraShaker.h"
#include "game/core/DebugManager.h"
#include "game/core/GameUpgrades.h"
#include "game/core/ShooterProvider.h"
#include "game/items/ItemProviders.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputManager.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerProvider.h"
#include "game/player/PlayerWeapon.h"

namespace Zelvorin::Vostremar {

namespace {

Engine::SceneObject& CreatePlayer(Engine::Scene& scene, const GameContent& game)
{
    const PlayerContent& content = game.Player;
    Engine::SceneObject& player = scene.CreateObject("Player");
    auto& body = player.AddComponent<Engine::Rigidbody>();
    body.Mass = content.Mass;
    body.LinearDamping = content.LinearDamping;
    auto& footprint = player.AddComponent<Engine::Collider>();
    footprint.Shape = Engine::ColliderShape::Circle;
    footprint.Radius = content.FootprintRadius;
    footprint.Layer = game.Layers.Player;
    player.AddComponent<InjectEntity>();
    player.AddComponent<PlayerProvider>().SetGameUpgrades(scene.FindFirst<GameUpgrades>());
    player.AddComponent<ShooterProvider>();
    player.AddComponent<CollectorProvider>(game.Items.CollectorDistance);
    player.AddComponent<ShieldProvider>().Data = content.Shield;
    player.AddComponent<PlayerController>().PlayerCollider = &footprint;
    player.AddComponent<PlayerWeaponInitializer>();
    // Its keys act only in a development run (--dev).
    player.AddComponent<DebugManager>();

    Engine::SceneObject& model = CreatePlayerModel(scene, player);
    model.AddComponent<PlayerWeapon>();
    Engine::SceneObject& light = scene.CreateObject("Light", &player);
    light.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    light.AddComponent<PlayerLight>();
    return player;
}

Engine::SceneObject& CreateStickControls(Engine::Scene& scene)
{
    Engine::SceneObject& controls = scene.CreateObject("PlayerInput");
    controls.AddComponent<PlayerInputManager>();
    Engine::SceneObject& sticks = scene.CreateObject("Sticks", &controls);
    auto& ui = sticks.AddComponent<PlayerInputUI>();
    ui.MovementJoystick = scene.CreateObject("MovementJoystick", &sticks).Handle();
    ui.DirectionJoystick = scene.CreateObject("DirectionJoystick", &sticks).Handle();
    ui.MovementJoystickPlaceholder = scene.CreateObject("MovementJoystickPlaceholder", &sticks).Handle();
    ui.DirectionJoystickPlaceholder = scene.CreateObject("DirectionJoystickPlaceholder", &sticks).Handle();
    return controls;
}

// The shake moves the rig's camera object; a shaker made by the core part is pointed at it.
void AttachCameraShaker(Engine::Scene& scene, Engine::SceneObject& rig)
{
    auto* controller = rig.GetComponent<PlayerCameraController>();
    Engine::SceneObject* offset = rig.Child(0) ? rig.Child(0)->Child(0) : nullptr;
    if (!controller || !offset || !offset->Child(0))
        return;
    if (auto* shaker = scene.FindFirst<CameraShaker>())
        shaker->SetCamera(offset->Child(0)->Handle());
    else
        offset->AddComponent<CameraShaker>();
}

} // namespace

void AddPlayerObjects(SceneBuild& build, const GameContent& content)
{
    Engine::Scene& scene = build.Scene;
    const float half = content.Player.FireAreaHalfSize;
    Engine::Physics::AddGroundArea(content.Layers.FireArea, glm::vec3(0.0f), {half, half});

    Engine::SceneObject& rig = CreateCameraRig(scene, content.Player.Camera);
    AttachCameraShaker(scene, rig);
    Engine::SceneObject& controls = CreateStickControls(scene);
    Engine::SceneObject& player = CreatePlayer(scene, content);
    Authoring::SetUp(rig);
    Authoring::SetUp(controls);
    Authoring::SetUp(player);
}

} // namespace Zelvorin::Vostremar
