/*
 * Turns an injected enemy object into a filled-in entity. The model comes first: a random variant
 * is instantiated under the mount and its renderers are gathered, and then the pose, body and
 * combat records are written from the shared authoring. Author has to run before injection,
 * because choosing a variant reads the authored list and placing it needs the mount.
 */
#include "game/enemies/EnemyProvider.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/TransformEx.h"
#include "game/core/PlayerComponents.h"

#include <cassert>

namespace Zelvorin::Vostremar {

void EnemyProvider::Author(Engine::ObjectHandle visual, std::shared_ptr<const EnemyAuthoring> authoring)
{
    _visual = visual;
    _authoring = std::move(authoring);
}

const EnemySettings& EnemyProvider::Settings() const
{
    // Static, so the returned reference stays valid when nothing has been authored.
    static const EnemySettings defaults;
    return _authoring ? _authoring->Settings : defaults;
}

const Engine::Template& EnemyProvider::GetRandomCharacter() const
{
    assert(_authoring && !_authoring->Variants.empty() && "an enemy needs at least one model variant");
    const auto& variants = _authoring->Variants;
    // The index must stay below size(), so this relies on the integer Range leaving out its upper
    // bound: three variants give 0, 1 or 2.
    const int index = Engine::Random::Game().Range(0, static_cast<int>(variants.size()));
    return variants[static_cast<std::size_t>(index)];
}

void EnemyProvider::OnInjected(Engine::Ecs::Entity entity)
{
    PlaceModel();
    // Has to follow PlaceModel, which sets the _model handle read here; with a null handle the
    // record would come back empty.
    const Visual visual = MakeVisual();

    TransformEx::AddTransform(entity, GetTransform());
    TransformEx::AddSceneObject(entity, Object());
    if (auto* body = Object().GetComponent<Engine::Rigidbody>())
        TransformEx::AddRigidbody(entity, *body);

    const EnemySettings& settings = Settings();
    auto& world = EcsWorlds::Game();
    world.GetPool<Speed>().Replace(entity, Speed {0.0f, settings.MovementSpeed, settings.RotateSpeed});
    world.GetPool<Health>().Replace(entity, Health {settings.Health, settings.Health});
    world.GetPool<Shadow>().Replace(entity, Shadow {settings.ShadowsSize});
    Enemy enemy;
    enemy.AttackDamageRange = settings.AttackDamageRange;
    enemy.AttackCooldown = {0.0f, settings.AttackCooldown};
    enemy.AttackDistance = settings.AttackDistance;
    enemy.AttackImpulse = settings.AttackImpulse;
    enemy.AttackAngle = settings.AttackAngle;
    enemy.RewardExperience = settings.Experience;
    world.GetPool<Enemy>().Replace(entity, enemy);
    world.GetPool<Visual>().Replace(entity, visual);
}

void EnemyProvider::PlaceModel()
{
    Engine::SceneObject* mount = _visual.Get();
    assert(mount && "an enemy needs its visual mount");
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& model = scene.Instantiate(GetRandomCharacter(), mount);
    _model = model.Handle();
    model.SetActive(true);
    // Both the enemy's own scale and the model's are reset, so the model sits at the mount's
    // origin, whatever offset or turn its template carried.
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    model.GetTransform().SetLocalScale(glm::vec3(1.0f));
    model.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

Visual EnemyProvider::MakeVisual() const
{
    Engine::SceneObject* model = _model.Get();
    Visual visual;
    if (!model)
        return visual;
    assert(model->Child(0) && "an enemy model needs a root child");
    // DeathVisualSystem turns and lowers this child, which leaves the model object's own transform
    // alone.
    if (Engine::SceneObject* root = model->Child(0))
        visual.Root = root->Handle();
    model->ForEachComponentInChildren<Engine::MeshRenderer>([&visual](Engine::MeshRenderer& renderer) {
        // Disabled renderers stay out of the record, so the hit tint passes over them.
        if (renderer.IsEnabled())
            visual.Renderers.push_back({renderer.Object().Handle(), &renderer});
    });
    if (!visual.Renderers.empty())
        visual.Material = visual.Renderers.front().Pointer->SharedMaterial;
    return visual;
}

} // namespace Zelvorin::Vostremar
