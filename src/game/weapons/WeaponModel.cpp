#include "game/weapons/WeaponModel.h"

#include "engine/scene/Scene.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Models/Primitives.h"
#include "game/core/BaseWeapon.h"
#include "game/weapons/WeaponProvider.h"

namespace Zelvorin::Vostremar {

namespace {

void AddPart(Engine::Scene& scene, Engine::SceneObject& root, const ModelPartDefinition& part)
{
    const Primitive shape = part.Shape == PartShape::Cylinder ? Primitive::Cylinder
                            : part.Shape == PartShape::Sphere ? Primitive::Sphere
                                                              : Primitive::Box;
    Engine::SceneObject& object = AddPrimitive(scene, root, part.Name, shape, part.Position, part.Scale, part.Color);
    auto& look = object.AddComponent<ModelPart>();
    look.Shape = part.Shape;
    look.Color = part.Color;
}

} // namespace

Engine::Template MakeWeaponModelTemplate(BaseWeapon& weapon, WeaponModelDefinition model)
{
    Engine::Template recipe;
    recipe.Name = weapon.Object().Name() + "Model";
    recipe.Build = [weapon = &weapon, model = std::move(model), name = recipe.Name](Engine::Scene& scene,
                                                                                     Engine::SceneObject* parent) -> Engine::SceneObject& {
        Engine::SceneObject& root = scene.CreateObject(name, parent);
        root.GetTransform().SetLocalPosition(weapon->WeaponRecord.Offset);
        root.AddComponent<InjectEntity>();
        Weapon record = weapon->WeaponRecord;
        record.Data = weapon;
        record.Source = {};
        root.AddComponent<WeaponProvider>().SetWeapon(record);
        for (const ModelPartDefinition& part : model.Parts)
            AddPart(scene, root, part);
        Engine::SceneObject& muzzle = scene.CreateObject("source", &root);
        muzzle.GetTransform().SetLocalPosition(model.Muzzle);
        Authoring::SetUp(root);
        return root;
    };
    return recipe;
}

} // namespace Zelvorin::Vostremar
