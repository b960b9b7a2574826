// Every copy of a weapon draws one mesh composed once from its authored parts, so a weapon
// costs one draw call wherever it is shown, however many parts say what it is.
#include "game/weapons/WeaponModel.h"

#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/InjectEntity.h"
#include "game/core/BaseWeapon.h"
#include "game/core/WeaponModelExtent.h"
#include "game/weapons/WeaponProvider.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace Zelvorin::Vostremar {

namespace {

// Unit primitives filling a 1 x 1 x 1 box around the origin.
struct UnitShapes {
    Engine::MeshData Box = Engine::MeshBuilder::Box(glm::vec3(1.0f));
    Engine::MeshData Cylinder = Engine::MeshBuilder::Cylinder(0.5f, 1.0f, 14);
    Engine::MeshData Sphere = Engine::MeshBuilder::Sphere(0.5f, 14, 10);
    // The builder's cone stands on y = 0 with its tip at 1. Lowering it by half centres it at -0.5
    // to 0.5 like the other shapes, so that Position means the middle of every part.
    Engine::MeshData Cone = [] {
        Engine::MeshData cone = Engine::MeshBuilder::Cone(0.5f, 1.0f, 14);
        for (auto& vertex : cone.Vertices)
            vertex.Position.y -= 0.5f;
        return cone;
    }();

    [[nodiscard]] const Engine::MeshData& Of(PartShape shape) const
    {
        switch (shape) {
        case PartShape::Cylinder:
        // A rod is the same mesh as a cylinder; only PartTransform tells them apart.
        case PartShape::Rod: return Cylinder;
        case PartShape::Sphere: return Sphere;
        case PartShape::Cone: return Cone;
        case PartShape::Box: break;
        }
        return Box;
    }
};

// Rods and cones are the upright primitives laid along z: the unit's y becomes the length.
glm::mat4 PartTransform(const ModelPartDefinition& part)
{
    // The rightmost matrix acts first, so a vertex is scaled, then turned, then moved.
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), part.Position) *
                            glm::mat4_cast(Engine::Math::Euler(part.RotationDegrees));
    if (part.Shape != PartShape::Rod && part.Shape != PartShape::Cone)
        return glm::scale(place, part.Scale);
    // A quarter turn about x carries +y to +z, which points a cone's tip forward.
    const glm::mat4 laid = glm::rotate(place, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // Scaling acts before the turn, so y and z trade places to keep the authored axes. A scale of
    // (0.1, 0.2, 0.8) stretches the unit by 0.8 along y, which the turn lays along z, and by 0.2
    // along z, which ends up along y.
    return glm::scale(laid, glm::vec3(part.Scale.x, part.Scale.z, part.Scale.y));
}

} // namespace

Engine::MeshData ComposeWeaponModel(const WeaponModelDefinition& model)
{
    // Built on the first call and kept for the rest of the run. The parts below hold pointers into
    // these shapes instead of copies.
    static const UnitShapes shapes;
    std::vector<Engine::MeshPart> parts;
    parts.reserve(model.Parts.size());
    for (const ModelPartDefinition& part : model.Parts)
        parts.push_back({&shapes.Of(part.Shape), PartTransform(part), part.Color});
    return Engine::MeshBuilder::Compose(parts);
}

// Works in two stages. The name, mesh and bounds are settled now, once; the Build function then
// runs for every copy, sharing that mesh but reading the weapon's record afresh, so a copy
// reflects the record as it is at that moment.
Engine::Template MakeWeaponModelTemplate(BaseWeapon& weapon, WeaponModelDefinition model)
{
    Engine::Template recipe;
    recipe.Name = weapon.Object().Name() + "Model";
    // Composed once per weapon: every copy's renderer shares the graphics' mesh of this name.
    auto mesh = std::make_shared<const Engine::MeshData>(ComposeWeaponModel(model));
    // Starting from an inverted box lets the first vertex set both corners. A mesh without
    // vertices would leave the infinities in place, so it starts from zero and gets an empty
    // extent.
    glm::vec3 low(mesh->Vertices.empty() ? 0.0f : INFINITY), high(mesh->Vertices.empty() ? 0.0f : -INFINITY);
    for (const Engine::MeshVertex& vertex : mesh->Vertices) {
        low = glm::min(low, vertex.Position);
        high = glm::max(high, vertex.Position);
    }
    recipe.Build = [weapon = &weapon, mesh, low, high, muzzle = model.Muzzle, name = recipe.Name](
                       Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
        Engine::SceneObject& root = scene.CreateObject(name, parent);
        root.GetTransform().SetLocalPosition(weapon->WeaponRecord.Offset);
        root.AddComponent<InjectEntity>();
        Weapon record = weapon->WeaponRecord;
        record.Data = weapon;
        // Cleared so that the provider's set-up looks for the muzzle inside this copy; it keeps a
        // source that is already set.
        record.Source = {};
        root.AddComponent<WeaponProvider>().SetWeapon(record);
        Engine::SceneObject& look = scene.CreateObject("Model", &root);
        // Added outside the graphics test, so the model's bounds are known even where nothing is
        // drawn.
        auto& extent = look.AddComponent<WeaponModelExtent>();
        extent.Min = low;
        extent.Max = high;
        if (auto* graphics = scene.GetRuntime().GetService<Engine::Graphics>()) {
            auto& renderer = look.AddComponent<Engine::MeshRenderer>();
            renderer.Mesh = graphics->Mesh(name, [&mesh] { return *mesh; });
            renderer.SharedMaterial = graphics->Material(glm::vec4(1.0f));
        }
        // Has to exist before the set-up below, which is when the provider searches for it by
        // name. It hangs from the root, the frame in which the muzzle is authored.
        Engine::SceneObject& source = scene.CreateObject("source", &root);
        source.GetTransform().SetLocalPosition(muzzle);
        Authoring::SetUp(root);
        return root;
    };
    return recipe;
}

} // namespace Zelvorin::Vostremar
