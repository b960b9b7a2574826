/*
 * Turns registered cameras, mesh renderers and particle renderers into a drawn frame and into
 * window points for whatever is labelled. Draw advances the effects, syncs poses unless headless,
 * then renders through the last registered camera. ScreenView does the mapping between world and
 * window, and MainView builds a fresh one from that camera and the viewport. The lists hold plain
 * pointers, so whatever is registered must be unregistered before it goes away.
 */
#include "engine/scene/Graphics.h"

#include "engine/core/PlacedList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace Engine {

// _viewport is declared first and so set first, which lets the aspect use its float values: 1280
// by 720 gives about 1.78, where integers would give 1. A height of 0 falls back to 1.
ScreenView::ScreenView(const Camera& lens, glm::ivec2 viewport)
    : _viewport(viewport), _worldToClip(ProjectionMatrix(lens, viewport.y > 0 ? _viewport.x / _viewport.y : 1.0f) * ViewMatrix(lens)),
      _rays(lens, _viewport)
{
}

std::optional<glm::vec2> ScreenView::WorldToScreen(const glm::vec3& world) const
{
    if (_viewport.x <= 0.0f || _viewport.y <= 0.0f)
        return std::nullopt;
    const glm::vec4 clip = _worldToClip * glm::vec4(world, 1.0f);
    // For a point level with or behind a perspective camera w is not positive, and dividing by it
    // would mirror the point or blow up.
    if (clip.w <= 1e-6f)
        return std::nullopt;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    // Clip y points up and window y points down: ndc (0.5, 0.5) at 1280 by 720 becomes (960, 180).
    return glm::vec2((ndc.x * 0.5f + 0.5f) * _viewport.x, (0.5f - ndc.y * 0.5f) * _viewport.y);
}

Ray ScreenView::ScreenPointToRay(const glm::vec2& windowPoint) const
{
    return _rays.Cast(glm::vec2(windowPoint.x, _viewport.y - windowPoint.y));
}

Graphics::Graphics(Renderer& renderer) : _renderer(&renderer) {}

RenderWorld& Graphics::World() const { return _renderer->World(); }

bool Graphics::IsHeadless() const { return _renderer->IsHeadless(); }

// build runs only for a name not seen before; a later call with the same name and another build
// still gets the first mesh.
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
    // The key is the exact float values, so colours that differ by the smallest step get separate
    // materials.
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

// Cameras are kept in order of registration, so removing the last one brings back the one before
// it.
const SceneCamera* Graphics::MainCamera() const { return _cameras.empty() ? nullptr : _cameras.back(); }

std::optional<Ray> Graphics::ScreenPointToRay(const glm::vec2& windowPoint) const
{
    const SceneCamera* camera = MainCamera();
    if (!camera)
        return std::nullopt;
    return ScreenView(camera->Lens(), _viewport).ScreenPointToRay(windowPoint);
}

void Graphics::Draw(float scaledDeltaSeconds)
{
    World().AdvanceEffects(scaledDeltaSeconds);
    // Headless, nothing is seen: skip the pose copies but keep the counts of what is drawn.
    if (!IsHeadless())
        for (MeshRenderer* renderer : _renderers)
            renderer->SyncPose(*this);
    const SceneCamera* camera = MainCamera();
    // With no camera registered a default one is used, so the frame is still rendered.
    _renderer->Render(camera ? camera->Lens() : Camera {}, _viewport);
}

void Graphics::Register(MeshRenderer& renderer) { PlacedList::Add(_renderers, renderer, renderer._registeredAt); }

// Each renderer knows its place in the list, so a horde's deaths cost no search of it.
void Graphics::Unregister(MeshRenderer& renderer)
{
    PlacedList::Remove(_renderers, renderer, [](MeshRenderer& r) -> std::uint32_t& { return r._registeredAt; });
}

void Graphics::Register(ParticleRenderer& renderer) { _particleRenderers.push_back(&renderer); }

void Graphics::Unregister(ParticleRenderer& renderer) { std::erase(_particleRenderers, &renderer); }

std::optional<glm::vec2> Graphics::WorldToScreen(const glm::vec3& world) const
{
    if (_viewport.x <= 0 || _viewport.y <= 0)
        return std::nullopt;
    const auto view = MainView();
    return view ? view->WorldToScreen(world) : std::nullopt;
}

std::optional<ScreenView> Graphics::MainView() const
{
    const SceneCamera* camera = MainCamera();
    if (!camera)
        return std::nullopt;
    return ScreenView(camera->Lens(), _viewport);
}

// One view for the whole walk: the camera's matrices are the same for every labelled thing.
void Graphics::CollectSeen(std::vector<SeenThing>& out) const
{
    const auto view = MainView();
    if (!view || _viewport.x <= 0 || _viewport.y <= 0)
        return;
    const glm::vec2 viewport(_viewport);
    const auto add = [&](const std::string& kind, const glm::vec3& world) {
        const auto point = view->WorldToScreen(world);
        // Points on the edges count as inside. Kind stores the string's address, not a copy, so
        // the label must outlive the list.
        if (point && point->x >= 0 && point->y >= 0 && point->x <= viewport.x && point->y <= viewport.y)
            out.push_back({&kind, *point});
    };
    for (const MeshRenderer* renderer : _renderers)
        if (!renderer->SeenAs.empty() && renderer->IsActiveAndEnabled())
            add(renderer->SeenAs.str(), renderer->GetTransform().Position());
    for (const ParticleRenderer* renderer : _particleRenderers) {
        if (renderer->SeenAs.empty())
            continue;
        for (const Particle& particle : World().ParticlesOf(renderer->Handle()))
            add(renderer->SeenAs.str(), particle.Position);
    }
}

std::size_t Graphics::SeenBound() const
{
    // Mesh renderers are counted whether labelled or not, so this can exceed what is collected:
    // 100 renderers and 40 labelled particles give 140.
    std::size_t bound = _renderers.size();
    for (const ParticleRenderer* renderer : _particleRenderers)
        if (!renderer->SeenAs.empty())
            bound += World().ParticlesOf(renderer->Handle()).size();
    return bound;
}

void Graphics::Register(SceneCamera& camera) { _cameras.push_back(&camera); }

void Graphics::Unregister(SceneCamera& camera) { std::erase(_cameras, &camera); }

} // namespace Engine
