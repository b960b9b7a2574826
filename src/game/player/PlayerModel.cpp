/*
 * Builds the player's visible body and the camera rig as small trees of scene objects. The body is
 * put together from simple shapes, each with its own placement and colour, and composed into one
 * mesh for a single renderer. The rig splits the camera's placement over nested objects, so that
 * following, pitch and distance can each be changed alone. Both functions return the root of what
 * they created.
 */
#include "game/player/PlayerModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerCameraController.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace Zelvorin::Vostremar {

namespace {

using Engine::MeshBuilder::Box;
using Engine::MeshBuilder::Capsule;
using Engine::MeshBuilder::Cylinder;
using Engine::MeshBuilder::Sphere;

constexpr glm::vec4 Trousers {0.26f, 0.28f, 0.2f, 1.0f};
constexpr glm::vec4 Boots {0.18f, 0.12f, 0.08f, 1.0f};
constexpr glm::vec4 Jacket {0.16f, 0.38f, 0.66f, 1.0f};
constexpr glm::vec4 Belt {0.12f, 0.1f, 0.08f, 1.0f};
constexpr glm::vec4 Skin {0.93f, 0.74f, 0.6f, 1.0f};
constexpr glm::vec4 Helmet {0.98f, 0.66f, 0.14f, 1.0f};
constexpr glm::vec4 Visor {0.05f, 0.06f, 0.08f, 1.0f};
constexpr glm::vec4 Pack {0.46f, 0.3f, 0.15f, 1.0f};
constexpr glm::vec4 Bedroll {0.36f, 0.42f, 0.26f, 1.0f};

// The factors apply from right to left: scale along the part's own axes, then rotation, then
// translation. The position is therefore neither scaled nor turned.
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f))
{
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(Engine::Math::Euler(eulerDegrees))
           * glm::scale(glm::mat4(1.0f), scale);
}

// The origin lies at the feet: a boot 0.12 high is centred at 0.06. The front is +z, with the
// visor at 0.19 and the pack at -0.31, which matches the forward direction PlayerControlSystem
// turns to.
Engine::MeshData SoldierMesh()
{
    const Engine::MeshData leg = Capsule(0.13f, 0.86f, 12);
    const Engine::MeshData boot = Box({0.2f, 0.12f, 0.32f});
    const Engine::MeshData torso = Box({0.6f, 0.62f, 0.36f});
    const Engine::MeshData belt = Box({0.63f, 0.08f, 0.39f});
    const Engine::MeshData head = Sphere(0.19f, 16, 10);
    const Engine::MeshData helmet = Sphere(0.24f, 16, 10);
    const Engine::MeshData visor = Box({0.3f, 0.08f, 0.07f});
    const Engine::MeshData pack = Box({0.46f, 0.56f, 0.26f});
    const Engine::MeshData roll = Cylinder(0.1f, 0.52f, 12);
    const Engine::MeshData arm = Capsule(0.09f, 0.62f, 10);
    const Engine::MeshData hand = Sphere(0.08f, 10, 6);
    // Arms run from the shoulders forward and down towards the weapon's grip.
    const glm::vec3 armTilt(-63.0f, 0.0f, 0.0f);
    // Parts point at the local meshes above, so those must live until Compose returns. The array
    // size has to follow the list: too many entries do not compile, too few leave default ones at
    // the end. The last entry reuses the belt mesh, scaled to a width of about 0.19, as a patch on
    // the chest.
    const std::array<Engine::MeshPart, 16> parts {{
        {&leg, At({0.14f, 0.43f, 0.0f}), Trousers},
        {&leg, At({-0.14f, 0.43f, 0.0f}), Trousers},
        {&boot, At({0.14f, 0.06f, 0.05f}), Boots},
        {&boot, At({-0.14f, 0.06f, 0.05f}), Boots},
        {&torso, At({0.0f, 1.16f, 0.0f}), Jacket},
        {&belt, At({0.0f, 0.88f, 0.0f}), Belt},
        {&head, At({0.0f, 1.62f, 0.02f}), Skin},
        {&helmet, At({0.0f, 1.7f, 0.0f}, glm::vec3(0.0f), {1.0f, 0.62f, 1.05f}), Helmet},
        {&visor, At({0.0f, 1.63f, 0.19f}), Visor},
        {&pack, At({0.0f, 1.18f, -0.31f}), Pack},
        {&roll, At({0.0f, 1.52f, -0.31f}, {0.0f, 0.0f, 90.0f}), Bedroll},
        {&arm, At({0.36f, 1.2f, 0.26f}, armTilt), Jacket},
        {&arm, At({-0.3f, 1.2f, 0.26f}, {-63.0f, 25.0f, 0.0f}), Jacket},
        {&hand, At({0.36f, 1.06f, 0.53f}), Skin},
        {&hand, At({-0.16f, 1.06f, 0.5f}), Skin},
        {&belt, At({0.0f, 1.3f, 0.185f}, glm::vec3(0.0f), {0.3f, 1.0f, 0.2f}), Helmet},
    }};
    return Engine::MeshBuilder::Compose(parts);
}

} // namespace

Engine::SceneObject& CreatePlayerModel(Engine::Scene& scene, Engine::SceneObject& player)
{
    // The returned object carries no mesh itself, so it can be tilted or moved as a whole while
    // the body below keeps its own transform.
    Engine::SceneObject& model = scene.CreateObject("Model", &player);
    Engine::SceneObject& body = scene.CreateObject("Soldier", &model);
    auto& renderer = body.AddComponent<Engine::MeshRenderer>();
    renderer.SeenAs = "player";
    // Without the graphics service the objects are still created, only with no mesh or material.
    if (auto* graphics = scene.GetRuntime().GetService<Engine::Graphics>()) {
        renderer.Mesh = graphics->Mesh("PlayerSoldier", SoldierMesh);
        // The colours belong to the mesh parts, so one white material serves the whole body.
        renderer.SharedMaterial = graphics->Material(glm::vec4(1.0f));
    }
    return model;
}

Engine::SceneObject& CreateCameraRig(Engine::Scene& scene, const CameraRigSettings& settings)
{
    Engine::SceneObject& pivot = scene.CreateObject("PlayerCamera");
    Engine::SceneObject& rotation = scene.CreateObject("Rotation", &pivot);
    rotation.GetTransform().SetLocalRotation(Engine::Math::Euler(settings.PitchDegrees, 0.0f, 0.0f));
    Engine::SceneObject& offset = scene.CreateObject("Offset", &rotation);
    // The offset hangs below the rotation, so backing away also lifts the camera: at a pitch of 60
    // degrees and a distance of 20 it stands about 17.3 above the pivot and 10 behind it. With the
    // two swapped, it would stay level with the pivot.
    offset.GetTransform().SetLocalPosition({0.0f, 0.0f, -settings.Distance});
    Engine::SceneObject& transform = scene.CreateObject("Camera", &offset);
    auto& camera = transform.AddComponent<Engine::SceneCamera>();
    camera.FieldOfViewDegrees = settings.FieldOfViewDegrees;
    camera.NearClip = 1.0f;
    // The far plane grows with the distance, so a rig set farther back still sees past the pivot:
    // 20 gives 120.
    camera.FarClip = settings.Distance * 6.0f;
    pivot.AddComponent<PlayerCameraController>();
    return pivot;
}

} // namespace Zelvorin::Vostremar
