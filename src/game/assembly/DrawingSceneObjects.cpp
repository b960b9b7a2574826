// The thirteen particle renderers of the game scene, one object each under "Drawing", wired
// into the scene's ParticlesSystems. Pick-ups are lit meshes so they read as solid objects;
// bolts, auras and effects are unlit soft sprites, added so that they glow over the ground;
// shadows are soft dark quads drawn first, under everything else that is transparent.
#include "game/assembly/SceneParts.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/core/ParticlesSystems.h"
#include "game/drawing/DigitLooks.h"
#include "game/drawing/DrawPlayerSilhouetteSystem.h"
#include "game/drawing/GroundProps.h"
#include "game/drawing/HitEffects.h"
#include "game/drawing/ItemLooks.h"

#include <functional>
#include <string>

namespace Zelvorin::Vostremar {

namespace {

using Engine::ParticleBlend;
using Engine::ParticleRendererDesc;
using Engine::ParticleShape;

// Draw order among particle kinds: shadows lie on the ground, solid pick-ups come next, the
// glowing kinds last.
enum SortOrder : int { GroundOrder = -10, SolidOrder = 0, GlowOrder = 10, EffectOrder = 20 };

ParticleRendererDesc Sprite(std::uint32_t maxParticles, ParticleShape shape, ParticleBlend blend, int order)
{
    ParticleRendererDesc desc;
    desc.MaxParticles = maxParticles;
    desc.Shape = shape;
    desc.Blend = blend;
    desc.SoftEdge = true;
    desc.Lit = false;
    desc.SortOrder = order;
    return desc;
}

ParticleRendererDesc Model(Engine::Graphics* graphics, std::uint32_t maxParticles, const std::string& name,
                           const std::function<Engine::MeshData()>& build)
{
    ParticleRendererDesc desc;
    desc.MaxParticles = maxParticles;
    desc.Shape = ParticleShape::Mesh;
    if (graphics)
        desc.Mesh = graphics->Mesh(name, build);
    desc.Blend = ParticleBlend::Opaque;
    desc.SoftEdge = false;
    desc.Lit = true;
    desc.SortOrder = SolidOrder;
    return desc;
}

// seenAs: what a player calls each particle (a pick-up's kind), for onlookers that see only
// the drawing (the bot); empty for effects.
Engine::ParticleRenderer* AddRenderer(Engine::Scene& scene, Engine::SceneObject& root, const std::string& name,
                                      const ParticleRendererDesc& desc, std::string seenAs = {})
{
    Engine::ParticleRenderer& renderer = scene.CreateObject(name, &root).AddComponent<Engine::ParticleRenderer>();
    renderer.Desc = desc;
    renderer.SeenAs = std::move(seenAs);
    return &renderer;
}

// The scene's ParticlesSystems; made here under the drawing root when the core part has none.
ParticlesSystems& FindParticlesSystems(Engine::Scene& scene, Engine::SceneObject& root)
{
    if (ParticlesSystems* found = scene.FindFirst<ParticlesSystems>())
        return *found;
    return scene.CreateObject("ParticlesSystems", &root).AddComponent<ParticlesSystems>();
}

void AddRenderers(Engine::Scene& scene, Engine::SceneObject& root, Engine::Graphics* graphics, ParticlesSystems& slots)
{
    using namespace ItemLooks;
    slots.Shadows = AddRenderer(scene, root, "Shadows", Sprite(1000, ParticleShape::Quad, ParticleBlend::Alpha, GroundOrder));
    slots.ExperienceItems = AddRenderer(scene, root, "ExperienceItems", Model(graphics, 10000, "ItemGem", Gem), "gem");
    slots.MoneyItems = AddRenderer(scene, root, "MoneyItems", Model(graphics, 2000, "ItemCoin", Coin), "coin");
    slots.MedKits = AddRenderer(scene, root, "MedKits", Model(graphics, 64, "ItemMedKit", MedKit), "medkit");
    slots.Magnets = AddRenderer(scene, root, "Magnets", Model(graphics, 64, "ItemMagnet", Magnet), "magnet");
    slots.Dynamites = AddRenderer(scene, root, "Dynamites", Model(graphics, 64, "ItemDynamite", Dynamite), "dynamite");
    slots.Clocks = AddRenderer(scene, root, "Clocks", Model(graphics, 64, "ItemClock", Clock), "clock");
    slots.AmmoBoxes = AddRenderer(scene, root, "AmmoBoxes", Model(graphics, 64, "ItemAmmoBox", AmmoBox), "crate");
    slots.Auras = AddRenderer(scene, root, "Auras", Sprite(256, ParticleShape::Billboard, ParticleBlend::Additive, GlowOrder));
    slots.Bullets = AddRenderer(scene, root, "Bullets", Sprite(4000, ParticleShape::Quad, ParticleBlend::Additive, GlowOrder));
    slots.Explosions = AddRenderer(scene, root, "Explosions", Sprite(256, ParticleShape::Billboard, ParticleBlend::Additive, EffectOrder));
    slots.LevelUp = AddRenderer(scene, root, "LevelUp", Sprite(128, ParticleShape::Quad, ParticleBlend::Additive, EffectOrder));
    slots.GodRays = AddRenderer(scene, root, "GodRays", Sprite(64, ParticleShape::Billboard, ParticleBlend::Additive, EffectOrder));
}

// The hit effects: glowing flashes and sparks over everything, and the damage numbers' digits
// as unlit models, drawn after them so that no glow washes them out.
void AddHitEffects(Engine::Scene& scene, Engine::SceneObject& root, Engine::Graphics* graphics)
{
    auto& effects = scene.CreateObject("HitEffects", &root).AddComponent<HitEffects>();
    effects.Flashes = AddRenderer(scene, root, "MuzzleFlashes",
                                  Sprite(2 * HitEffects::MaxFlashes, ParticleShape::Billboard, ParticleBlend::Additive, EffectOrder));
    effects.Sparks = AddRenderer(scene, root, "HitSparks",
                                 Sprite(HitEffects::MaxSparks, ParticleShape::Billboard, ParticleBlend::Additive, EffectOrder));
    ParticleRendererDesc numbers = Model(graphics, HitEffects::MaxNumberSegments, "DamageDigitSegment", DigitLooks::SegmentBar);
    numbers.Blend = ParticleBlend::Alpha; // numbers fade out
    numbers.DepthWrite = true;            // a bar's face stays over the outline of the bar it meets
    numbers.Lit = false;
    numbers.SortOrder = EffectOrder + 3;  // after the silhouette, which would show through them
    effects.Numbers = AddRenderer(scene, root, "DamageNumbers", numbers);
}

// The character's silhouette through the crowd: a capsule a little larger than the character,
// drawn after every solid thing, only where one of them hides it.
void AddPlayerSilhouette(Engine::Scene& scene, Engine::SceneObject& root, Engine::Graphics* graphics)
{
    auto& silhouette = scene.CreateObject("PlayerSilhouette", &root).AddComponent<PlayerSilhouette>();
    ParticleRendererDesc desc = Model(graphics, 4, "PlayerSilhouette", [] { return Engine::MeshBuilder::Capsule(0.62f, 1.9f, 20); });
    desc.Blend = ParticleBlend::Alpha;
    desc.Lit = false;
    desc.SortOrder = EffectOrder + 2;
    desc.OnlyWhereHidden = true;
    silhouette.Renderer = AddRenderer(scene, root, "PlayerSilhouette", desc);
}

// The stones on the ground: drawn before the solid pick-ups, lit like them.
void AddGroundProps(Engine::Scene& scene, Engine::SceneObject& root, Engine::Graphics* graphics)
{
    Engine::SceneObject& object = scene.CreateObject("GroundProps", &root);
    ParticleRendererDesc desc = Model(graphics, GroundProps::Capacity, "GroundStone", GroundProps::StoneMesh);
    desc.SortOrder = SolidOrder - 1;
    Engine::ParticleRenderer& renderer = object.AddComponent<Engine::ParticleRenderer>();
    renderer.Desc = desc;
    object.AddComponent<GroundProps>().Renderer = &renderer;
}

} // namespace

void AddDrawingObjects(SceneBuild& build)
{
    Engine::SceneObject& root = build.Scene.CreateObject("Drawing");
    auto* graphics = build.Runtime.GetService<Engine::Graphics>();
    if (graphics) // explosion bursts and level-up rings glow with the bolts, in their draw call
        graphics->World().SetEffectSortOrder(GlowOrder);
    AddRenderers(build.Scene, root, graphics, FindParticlesSystems(build.Scene, root));
    AddHitEffects(build.Scene, root, graphics);
    AddPlayerSilhouette(build.Scene, root, graphics);
    AddGroundProps(build.Scene, root, graphics);
    Authoring::SetUp(root);
}

} // namespace Zelvorin::Vostremar
