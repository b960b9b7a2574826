/*
 * Spawns a short-lived child object carrying the emitter described by Effect, while Awake and
 * OnDestroy add and remove the component in the injector.
 */
#include "game/items/LevelUpEffect.h"

#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EcsInjector.h"

namespace Zelvorin::Vostremar {

Engine::SceneObject& LevelUpEffect::Play(Engine::SceneObject& parent)
{
    Engine::Scene& scene = parent.GetScene();
    Engine::SceneObject& effect = scene.CreateObject("LevelUp", &parent);
    effect.GetTransform().SetPositionAndRotation(parent.GetTransform().Position() + Offset, glm::quat(1, 0, 0, 0));
    // Filled in before SetActive and Birth, so whatever they start already finds the description
    // in place.
    effect.AddComponent<Engine::EffectEmitter>().Effect = Effect;
    effect.SetActive(true);
    scene.Birth(effect);
    scene.Destroy(effect, LifetimeSeconds);
    return effect;
}

void LevelUpEffect::Awake() { EcsInjector::AddInjection(this); }

void LevelUpEffect::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
