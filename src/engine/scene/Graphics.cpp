#include "engine/scene/Graphics.h"

#include "engine/render/Renderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

Graphics::Graphics(Renderer& renderer) : _renderer(&renderer) {}

RenderWorld& Graphics::World() const { return _renderer->World(); }

bool Graphics::IsHeadless() const { return _renderer->IsHeadless(); }

MeshHandle Graphics::Mesh(const std::string& name, const std::function<MeshData()>& build)
{
    if (const auto found = _meshes.find(name); found != _meshes.end())
        return found->second;
    const MeshHandle mesh = World().CreateMesh(build());
    _meshes.emplace(name, mesh);
    return mesh;
}

MaterialHandle Graphics::Material(const glm::vec4& baseColor, bool unlit)
{
    const auto key = std::make_tuple(baseColor.r, baseColor.g, baseColor.b, baseColor.a, unlit);
    if (const auto found = _materials.find(key); found != _materials.end())
        return found->second;
    MaterialDesc desc;
    desc.BaseColor = baseColor;
    desc.Unlit = unlit;
    const MaterialHandle material = World().CreateMaterial(desc);
    _materials.emplace(key, material);
    return material;
}

const SceneCamera* Graphics::MainCamera() const { return _cameras.empty() ? nullptr : _cameras.back(); }

std::optional<Ray> Graphics::ScreenPointToRay(const glm::vec2& windowPoint) const
{
    const SceneCamera* camera = MainCamera();
    if (!camera)
        return std::nullopt;
    const glm::vec2 viewport(_viewport);
    const glm::vec2 fromBottomLeft(windowPoint.x, viewport.y - windowPoint.y);
    return Engine::ScreenPointToRay(camera->Lens(), fromBottomLeft, viewport);
}

void Graphics::Draw()
{
    // Headless, nothing is seen: skip the pose copies but keep the counts of what is drawn.
    if (!IsHeadless())
        for (MeshRenderer* renderer : _renderers)
            renderer->SyncPose(*this);
    const SceneCamera* camera = MainCamera();
    _renderer->Render(camera ? camera->Lens() : Camera {}, _viewport);
}

void Graphics::Register(MeshRenderer& renderer) { _renderers.push_back(&renderer); }

void Graphics::Unregister(MeshRenderer& renderer)
{
    const auto found = std::find(_renderers.begin(), _renderers.end(), &renderer);
    if (found != _renderers.end()) {
        *found = _renderers.back();
        _renderers.pop_back();
    }
}

void Graphics::Register(ParticleRenderer& renderer) { _particleRenderers.push_back(&renderer); }

void Graphics::Unregister(ParticleRenderer& renderer) { std::erase(_particleRenderers, &renderer); }

std::optional<glm::vec2> Graphics::WorldToScreen(const glm::vec3& world) const
{
    const SceneCamera* camera = MainCamera();
    if (!camera || _viewport.x <= 0 || _viewport.y <= 0)
        return std::nullopt;
    const Camera lens = camera->Lens();
    const glm::vec2 viewport(_viewport);
    const glm::vec4 clip = ProjectionMatrix(lens, viewport.x / viewport.y) * ViewMatrix(lens) * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-6f)
        return std::nullopt;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    return glm::vec2((ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y);
}

void Graphics::CollectSeen(std::vector<SeenThing>& out) const
{
    const glm::vec2 viewport(_viewport);
    const auto add = [&](const std::string& kind, const glm::vec3& world) {
        const auto point = WorldToScreen(world);
        if (point && point->x >= 0 && point->y >= 0 && point->x <= viewport.x && point->y <= viewport.y)
            out.push_back({&kind, *point});
    };
    for (const MeshRenderer* renderer : _renderers)
        if (!renderer->SeenAs.empty() && renderer->IsActiveAndEnabled())
            add(renderer->SeenAs, renderer->GetTransform().Position());
    for (const ParticleRenderer* renderer : _particleRenderers) {
        if (renderer->SeenAs.empty())
            continue;
        for (const Particle& particle : World().ParticlesOf(renderer->Handle()))
            add(renderer->SeenAs, particle.Position);
    }
}

void Graphics::Register(SceneCamera& camera) { _cameras.push_back(&camera); }

void Graphics::Unregister(SceneCamera& camera) { std::erase(_cameras, &camera); }

} // namespace Engine
