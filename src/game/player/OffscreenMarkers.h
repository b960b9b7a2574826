#pragma once

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class ScreenView;
} // namespace Engine

namespace Zelvorin::Vostremar {

// Where an off-screen thing is marked: a point on the screen's edge (window pixels from the
// top-left) and how close the thing is to coming into view (1 at the edge, 0 at the reach).
struct EdgeMark {
    glm::vec2 Point {0.0f};
    float Closeness = 0.0f;
};

// Small markers at the screen's edge for enemies just out of view, each on the line from the
// screen's centre towards where the enemy is. Its own canvas holds a fixed set of marker
// images; OffscreenMarkersSystem places them every late frame. Registered for injection.
class OffscreenMarkers final : public Engine::Component {
public:
    // How far beyond the edge an enemy is still marked, as a fraction of the screen's size.
    static constexpr float ReachFraction = 0.6f;
    // Window pixels between a marker's centre and the screen's edge.
    static constexpr float EdgeInsetPixels = 22.0f;

    // The mark for a thing seen at `screenPoint` on a viewport of `viewport` pixels: nothing
    // when the point is on screen or beyond the reach.
    [[nodiscard]] static std::optional<EdgeMark> Mark(glm::vec2 screenPoint, glm::vec2 viewport, float insetPixels);

    // Authoring: the canvas (owned: destroyed with this object) and the marker images, hidden.
    void Bind(Engine::Canvas& canvas, std::vector<Engine::Image*> markers);

    // The main camera's view this frame (nullopt without a camera or graphics).
    [[nodiscard]] std::optional<Engine::ScreenView> View() const;
    [[nodiscard]] glm::vec2 Viewport() const;
    // Starts a frame's placing: no marker used yet.
    void Begin() { _used = 0; }
    // Places the next marker at a mark; false when every marker is in use.
    bool Place(const EdgeMark& mark);
    // Hides the markers not placed since Begin.
    void End();
    [[nodiscard]] const std::vector<Engine::Image*>& Markers() const { return _markers; }
    [[nodiscard]] std::size_t Used() const { return _used; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Canvas* _canvas = nullptr;
    std::vector<Engine::Image*> _markers;
    std::size_t _used = 0;
};

} // namespace Zelvorin::Vostremar
