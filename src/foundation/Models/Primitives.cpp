/*
 * Builds scene objects out of a few unit-sized meshes. AddPrimitive creates the child and sets its
 * transform, then, if the runtime has a Graphics service, gives it a renderer with the mesh from
 * UnitMesh and a material for the colour. The size is applied as the local scale, so the meshes
 * have to keep their unit dimensions.
 */
#include "foundation/Models/Primitives.h"

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"

namespace Zelvorin {

namespace {

Engine::MeshHandle UnitMesh(Engine::Graphics& graphics, Primitive shape)
{
    using Engine::MeshBuilder::Box;
    switch (shape) {
    case Primitive::Box:
        return graphics.Mesh("unit-box", [] { return Engine::MeshBuilder::Box({1, 1, 1}); });
    case Primitive::Cylinder:
        return graphics.Mesh("unit-cylinder", [] { return Engine::MeshBuilder::Cylinder(0.5f, 1.0f, 16); });
    case Primitive::Sphere:
        return graphics.Mesh("unit-sphere", [] { return Engine::MeshBuilder::Sphere(0.5f, 16, 12); });
    case Primitive::Capsule:
        return graphics.Mesh("unit-capsule", [] { return Engine::MeshBuilder::Capsule(0.5f, 1.0f, 16); });
    case Primitive::Cone:
        return graphics.Mesh("unit-cone", [] {
            Engine::MeshData cone = Engine::MeshBuilder::Cone(0.5f, 1.0f, 16);
            // The cone is built standing on y = 0 with height 1. Lowering it by half moves it to
            // -0.5..0.5, centred like the other shapes.
            for (auto& vertex : cone.Vertices)
                vertex.Position.y -= 0.5f;
            return cone;
        });
    case Primitive::Disc:
        return graphics.Mesh("unit-disc", [] { return Engine::MeshBuilder::Disc(0.5f, 24); });
    }
    // Reached only by a value outside the enum; the handle is then a default one.
    return {};
}

} // namespace

Engine::SceneObject& AddPrimitive(Engine::Scene& scene, Engine::SceneObject& parent, std::string name, Primitive shape,
                                  const glm::vec3& position, const glm::vec3& size, const glm::vec4& colour,
                                  const glm::quat& rotation)
{
    Engine::SceneObject& part = scene.CreateObject(std::move(name), &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalRotation(rotation);
    part.GetTransform().SetLocalScale(size);
    // The transform is already set by now, so an object without a renderer still has its place and
    // size.
    if (Engine::Graphics* graphics = scene.GetRuntime().GetService<Engine::Graphics>()) {
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.Mesh = UnitMesh(*graphics, shape);
        renderer.SharedMaterial = graphics->Material(colour);
    }
    return part;
}

} // namespace Zelvorin
