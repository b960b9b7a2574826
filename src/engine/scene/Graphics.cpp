#include "engine/scene/Graphics.h"

#include "engine/render/Renderer.h"
#include "engine/scene/MeshRenderer.h"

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

void Graphics::Register(SceneCamera& camera) { _cameras.push_back(&camera); }

void Graphics::Unregister(SceneCamera& camera) { std::erase(_cameras, &camera); }

} // namespace Engine
