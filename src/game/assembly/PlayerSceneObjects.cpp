// The character's part of the game scene: the fire area, the character with its body, model,
// providers and weapon mount, the stick controls and the camera rig.
//
// The run's scene managers belong to the core, audio and item parts, which are built before
// this one. Until those parts create them, this part adds the few the character cannot do
// without (profile, run record, layers, upgrades, weapons, sounds, particle systems, camera
// shake), each only when the scene has none yet, so a scene that has them is left untouched.
#include "game/assembly/SceneParts.h"

#include "engine/audio/SoundClip.h"
#include "engine/log/Log.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Content/ContentFile.h"
#include "game/core/CameraShaker.h"
#include "game/core/DebugManager.h"
#include "game/core/ExperienceManager.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/GameUpgrades.h"
#include "game/core/GameWeapons.h"
#include "game/core/Layers.h"
#include "game/core/ParticlesSystems.h"
#include "game/core/ShooterProvider.h"
#include "game/core/SoundManager.h"
#include "game/items/ItemContent.h"
#include "game/items/ItemProviders.h"
#include "game/items/UpgradeContent.h"
#include "game/player/PlayerCameraController.h"
#include "game/player/PlayerContent.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInputManager.h"
#include "game/player/PlayerModel.h"
#include "game/player/PlayerProvider.h"
#include "game/player/PlayerWeapon.h"
#include "game/weapons/WeaponContent.h"

namespace Zelvorin::Vostremar {

namespace {

template <class T>
T& FindOrAdd(Engine::Scene& scene, Engine::SceneObject*& holder)
{
    if (T* found = scene.FindFirst<T>())
        return *found;
    if (!holder)
        holder = &scene.CreateObject("RunManagers");
    return holder->AddComponent<T>();
}

void AddMissingRunManagers(SceneBuild& build)
{
    Engine::Scene& scene = build.Scene;
    Engine::SceneObject* holder = nullptr;
    (void)FindOrAdd<GameData>(scene, holder);
    (void)FindOrAdd<GameSession>(scene, holder);
    (void)FindOrAdd<ExperienceManager>(scene, holder);
    (void)FindOrAdd<ParticlesSystems>(scene, holder);
    if (!scene.FindFirst<Layers>())
        FindOrAdd<Layers>(scene, holder).Apply(LayerSettings::Game());
    if (!scene.FindFirst<SoundManager>())
        FindOrAdd<SoundManager>(scene, holder).OnAuthoring();
    if (!scene.FindFirst<GameUpgrades>())
        (void)CreateGameUpgrades(scene, LoadUpgradeContent(ContentFolder()));
    if (!scene.FindFirst<GameWeapons>())
        (void)CreateGameWeapons(scene, LoadWeaponContent(ContentFolder()), build.Runtime.GetService<Engine::SoundLibrary>());
    if (holder)
        Engine::Log::Debug("The game scene had no run managers yet; the player's part added them");
}

Engine::SceneObject& CreatePlayer(Engine::Scene& scene, const PlayerContent& content)
{
    Engine::SceneObject& player = scene.CreateObject("Player");
    auto& body = player.AddComponent<Engine::Rigidbody>();
    body.Mass = content.Mass;
    body.LinearDamping = content.LinearDamping;
    auto& footprint = player.AddComponent<Engine::Collider>();
    footprint.Shape = Engine::ColliderShape::Circle;
    footprint.Radius = content.FootprintRadius;
    footprint.Layer = LayerSettings::Game().Player;
    player.AddComponent<InjectEntity>();
    player.AddComponent<PlayerProvider>().SetGameUpgrades(scene.FindFirst<GameUpgrades>());
    player.AddComponent<ShooterProvider>();
    const ItemContent* items = scene.GetRuntime().GetService<ItemContent>();
    player.AddComponent<CollectorProvider>(items ? items->CollectorDistance : ItemContent {}.CollectorDistance);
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

void AddPlayerObjects(SceneBuild& build)
{
    Engine::Scene& scene = build.Scene;
    // The content read at start-up; scenes built without it (tests) read the content folder.
    const PlayerContent* provided = build.Runtime.GetService<PlayerContent>();
    const PlayerContent content = provided ? *provided : PlayerContent::Load(ContentFolder());
    AddMissingRunManagers(build);
    const float half = content.FireAreaHalfSize;
    Engine::Physics::AddGroundArea(LayerSettings::Game().FireArea, glm::vec3(0.0f), {half, half});

    Engine::SceneObject& rig = CreateCameraRig(scene, content.Camera);
    AttachCameraShaker(scene, rig);
    Engine::SceneObject& controls = CreateStickControls(scene);
    Engine::SceneObject& player = CreatePlayer(scene, content);
    Authoring::SetUp(rig);
    Authoring::SetUp(controls);
    Authoring::SetUp(player);
}

} // namespace Zelvorin::Vostremar
