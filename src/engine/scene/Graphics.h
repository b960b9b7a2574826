#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {

class MeshRenderer;
class ParticleRenderer;
class Renderer;
class RenderWorld;
class SceneCamera;

// One thing on screen as a player sees it: what it is and where (window pixels, top-left).
struct SeenThing {
    const std::string* Kind = nullptr;
    glm::vec2 ScreenPoint {0.0f};
};

// The main camera's view of the window with its matrices worked out once, for code that maps
// many points in one frame. Window points are pixels from the top-left corner.
class ScreenView {
public:
    ScreenView(const Camera& lens, glm::ivec2 viewport);
    // The window point of a world position, or nullopt when behind the camera.
    [[nodiscard]] std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
    // The ray through a window point.
    [[nodiscard]] Ray ScreenPointToRay(const glm::vec2& windowPoint) const;

private:
    glm::vec2 _viewport;
    glm::mat4 _worldToClip;
    ScreenRayCaster _rays;
};

// The drawing side of the running game: the renderer, meshes and materials shared by name or
// colour, and the mesh renderers and cameras of the scene. Registered as a runtime service.
class Graphics {
public:
    explicit Graphics(Renderer& renderer);
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    [[nodiscard]] Renderer& GetRenderer() const { return *_renderer; }
    [[nodiscard]] RenderWorld& World() const;
    [[nodiscard]] bool IsHeadless() const;

    // A mesh made once under a name; later calls with the same name return the first one.
    [[nodiscard]] MeshHandle Mesh(const std::string& name, const std::function<MeshData()>& build);
    // A material of a base colour (sRGB, 0..1), shared by every caller asking for the same one.
    [[nodiscard]] MaterialHandle Material(const glm::vec4& baseColor, bool unlit = false);

    // The camera that draws the scene: the last enabled scene camera, if any.
    [[nodiscard]] const SceneCamera* MainCamera() const;
    // The ray through a point of the window, in pixels from the top-left corner.
    [[nodiscard]] std::optional<Ray> ScreenPointToRay(const glm::vec2& windowPoint) const;
    void SetViewport(const glm::ivec2& pixels) { _viewport = pixels; }
    [[nodiscard]] glm::ivec2 Viewport() const { return _viewport; }

    // Everything labelled that the main camera shows inside the viewport this frame: labelled
    // mesh renderers and the particles of labelled particle renderers.
    void CollectSeen(std::vector<SeenThing>& out) const;
    // The most CollectSeen could add now: every labelled renderer and labelled particle.
    [[nodiscard]] std::size_t SeenBound() const;
    // The window point (top-left pixels) of a world position, or nullopt when behind the camera.
    [[nodiscard]] std::optional<glm::vec2> WorldToScreen(const glm::vec3& world) const;
    // The main camera's view of the viewport this frame, or nullopt without a camera.
    [[nodiscard]] std::optional<ScreenView> MainView() const;

    // Moves the effects on by the frame's scaled time, copies the pose of every mesh renderer
    // into the render world, then renders one frame.
    void Draw(float scaledDeltaSeconds);

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(SceneCamera& camera);
    void Unregister(SceneCamera& camera);
    void Register(ParticleRenderer& renderer);
    void Unregister(ParticleRenderer& renderer);

private:
    Renderer* _renderer;
    std::map<std::string, MeshHandle> _meshes;
    std::map<std::tuple<float, float, float, float, bool>, MaterialHandle> _materials;
    std::vector<MeshRenderer*> _renderers;
    std::vector<SceneCamera*> _cameras;
    std::vector<ParticleRenderer*> _particleRenderers;
    glm::ivec2 _viewport {1280, 720};
};

} // namespace Engine
