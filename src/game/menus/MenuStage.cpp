// The preview stage sits around the shown weapon's world position (its record's Offset, where
// the weapon screen puts the model every frame), so the camera, the turning platform and the
// floor are placed from that point rather than the other way round.
#include "game/menus/MenuLayouts.h"

#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Models/Primitives.h"
#include "game/core/SceneBuild.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/MenuHorde.h"
#include "game/menus/MenuLook.h"
#include "game/core/GameWeapons.h"
#include "game/core/WeaponModelExtent.h"

#include <algorithm>
#include <cmath>

namespace Zelvorin::Vostremar {

namespace {

constexpr glm::vec3 DefaultStageCentre {0.32f, 1.0f, 0.3f};
// The preview shows the models larger than they are held, so the small guns read on screen;
// long ones are shrunk to fit the platform.
constexpr float ModelScale = 2.2f;
constexpr float MaxPreviewLength = 2.0f;
// The top of the floor, below the stage centre.
constexpr float FloorTop = -0.695f;

glm::vec3 StageCentre(const BaseWeapon* selected) { return selected ? selected->WeaponRecord.Offset : DefaultStageCentre; }

void AddCamera(Engine::Scene& scene, const glm::vec3& centre)
{
    Engine::SceneObject& camera = scene.CreateObject("PreviewCamera");
    const glm::vec3 position = centre + glm::vec3(0.0f, 0.95f, -2.9f);
    // Aimed to the left of the weapon so that it turns on the right half of the screen, beside
    // the menu column.
    const glm::vec3 lookAt = centre + glm::vec3(-0.75f, -0.1f, 0.0f);
    camera.GetTransform().SetPositionAndRotation(position, Engine::Math::LookRotation(lookAt - position));
    auto& lens = camera.AddComponent<Engine::SceneCamera>();
    lens.FieldOfViewDegrees = 42.0f;
    lens.NearClip = 0.05f;
    lens.FarClip = 100.0f;
}

// A platform that turns under the weapon: a disc with an accent rim and studs that show the
// turn. The pivot's direct children are unit-scale holders, as RenderScene keeps them.
void AddTurntable(Engine::Scene& scene, const glm::vec3& centre)
{
    Engine::SceneObject& stage = scene.CreateObject("Stage");
    stage.GetTransform().SetPosition(centre - glm::vec3(0.0f, 0.5f, 0.0f));
    Engine::SceneObject& turntable = scene.CreateObject("Turntable", &stage);
    stage.AddComponent<RenderScene>().Pivot = &turntable.GetTransform();

    Engine::SceneObject& platform = scene.CreateObject("Platform", &turntable);
    AddPrimitive(scene, platform, "Base", Primitive::Cylinder, {0.0f, -0.12f, 0.0f}, {1.55f, 0.14f, 1.55f},
                 {0.2f, 0.22f, 0.27f, 1.0f});
    AddPrimitive(scene, platform, "Rim", Primitive::Cylinder, {0.0f, -0.03f, 0.0f}, {1.45f, 0.05f, 1.45f},
                 MenuPalette::Accent);
    AddPrimitive(scene, platform, "Top", Primitive::Cylinder, {0.0f, 0.0f, 0.0f}, {1.32f, 0.06f, 1.32f},
                 {0.58f, 0.62f, 0.70f, 1.0f});
    Engine::SceneObject& studs = scene.CreateObject("Studs", &turntable);
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        const glm::vec3 at {0.58f * std::sin(angle), 0.03f, 0.58f * std::cos(angle)};
        AddPrimitive(scene, studs, "Stud", Primitive::Box, at, {0.08f, 0.03f, 0.08f}, MenuPalette::Gold);
    }
}

void AddFloor(Engine::Scene& scene, const glm::vec3& centre)
{
    Engine::SceneObject& floor = scene.CreateObject("Floor");
    AddPrimitive(scene, floor, "Ground", Primitive::Cylinder, centre + glm::vec3(0.0f, FloorTop - 0.025f, 0.0f),
                 {40.0f, 0.05f, 40.0f}, {0.09f, 0.11f, 0.10f, 1.0f});
    // A few crates further back give the stage depth.
    for (int i = 0; i < 4; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        const glm::vec3 at = centre + glm::vec3(side * (1.9f + 0.7f * static_cast<float>(i)), -0.3f,
                                                3.0f + 1.6f * static_cast<float>(i));
        AddPrimitive(scene, floor, "Crate", Primitive::Box, at, {0.8f, 0.8f, 0.8f}, {0.45f, 0.33f, 0.2f, 1.0f},
                     Engine::Math::Yaw(25.0f * static_cast<float>(i)));
    }
}

// Scales the model to fit the platform and moves its mesh so that it turns about its own middle
// rather than about its grip.
void FrameOnPlatform(Engine::SceneObject& model)
{
    float scale = ModelScale;
    for (Engine::SceneObject* child : model.Children()) {
        const auto* extent = child->GetComponent<WeaponModelExtent>();
        if (!extent)
            continue;
        const glm::vec3 size = extent->Max - extent->Min;
        scale = std::min(ModelScale, MaxPreviewLength / std::max(size.z, 0.01f));
        const glm::vec3 middle = 0.5f * (extent->Min + extent->Max);
        child->GetTransform().SetLocalPosition({-middle.x, 0.0f, -middle.z});
    }
    model.GetTransform().SetLocalScale(glm::vec3(scale));
}

} // namespace

std::vector<Engine::SceneObject*> BuildPreviewStage(SceneBuild& build, const BaseWeapon* selected)
{
    const glm::vec3 centre = StageCentre(selected);
    AddCamera(build.Scene, centre);
    AddTurntable(build.Scene, centre);
    AddFloor(build.Scene, centre);
    std::vector<Engine::SceneObject*> models;
    const GameWeapons* weapons = build.Scene.FindFirst<GameWeapons>();
    if (!weapons)
        return models;
    for (BaseWeapon* weapon : weapons->AllWeapons) {
        Engine::SceneObject* model = weapon && weapon->SceneObject ? &weapon->SceneObject.Build(build.Scene, nullptr)
                                                                   : nullptr;
        if (model) {
            FrameOnPlatform(*model);
            model->SetActive(weapon == selected);
        }
        models.push_back(model);
    }
    return models;
}

void BuildMenuHorde(SceneBuild& build, const BaseWeapon* selected, std::span<const Engine::Template> bodies)
{
    if (bodies.empty())
        return;
    Engine::SceneObject& object = build.Scene.CreateObject("Horde");
    auto& horde = object.AddComponent<MenuHorde>();
    horde.Origin = StageCentre(selected) + glm::vec3(0.0f, FloorTop, 0.0f);
    constexpr int Walkers = 9;
    for (int i = 0; i < Walkers; ++i) {
        Engine::SceneObject& walker = bodies[static_cast<std::size_t>(i) % bodies.size()].Build(build.Scene, &object);
        // Scenery: onlookers that read the drawing (the bot) are not to take it for a foe.
        std::vector<Engine::MeshRenderer*> renderers;
        walker.GetComponentsInChildren(renderers, true);
        for (Engine::MeshRenderer* renderer : renderers)
            renderer->SeenAs.clear();
        horde.Add(walker, i, Walkers);
    }
}

void AddMoneyCounter(Engine::SceneObject& owner, Engine::Widget& parent)
{
    Engine::Image& box = AddPanel(parent, "Money", MenuPalette::Panel, 22.0f);
    Place(box, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-56.0f, -48.0f}, {360.0f, 104.0f});
    Engine::Image& coin = AddPanel(box, "Coin", MenuPalette::Gold, 0.0f);
    coin.Circle = true;
    coin.OutlineColor = {0.75f, 0.52f, 0.08f, 1.0f};
    coin.OutlineThickness = 5.0f;
    Place(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {64.0f, 64.0f});
    Engine::Text& amount = AddLabel(box, "Amount", "0$", 58.0f, Engine::TextAlignment::Right);
    amount.Color = MenuPalette::Gold;
    Place(amount, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {40.0f, 0.0f}, {-128.0f, 0.0f});
    owner.AddComponent<TotalMoneyLabel>().Bind(&amount);
}

} // namespace Zelvorin::Vostremar
