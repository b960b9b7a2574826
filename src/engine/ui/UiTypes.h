#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// Canvas space: reference units, origin at the bottom-left corner, y up. Screen space is the
// same orientation in pixels; the presenter flips to the window's top-left origin itself.

// An axis-aligned rectangle: Position is the bottom-left corner.
struct UiRect {
    glm::vec2 Position{0.0f, 0.0f};
    glm::vec2 Size{0.0f, 0.0f};

    [[nodiscard]] glm::vec2 Min() const { return Position; }
    [[nodiscard]] glm::vec2 Max() const { return Position + Size; }
    [[nodiscard]] glm::vec2 Center() const { return Position + Size * 0.5f; }
    // Inclusive of the bottom-left edges, exclusive of the top-right ones.
    [[nodiscard]] bool Contains(glm::vec2 point) const
    {
        return point.x >= Position.x && point.y >= Position.y && point.x < Position.x + Size.x &&
               point.y < Position.y + Size.y;
    }
    [[nodiscard]] UiRect Intersect(const UiRect& other) const;
};

// Four floats, red, green, blue, alpha, each 0..1 (sRGB, as the screen shows them).
using UiColor = glm::vec4;

// Where a label places its text inside its rectangle.
enum class TextAlignment {
    TopLeft, Top, TopRight,
    Left, Center, Right,
    BottomLeft, Bottom, BottomRight,
};

// A picture drawn by an image: a texture made by the renderer (its GL name, 0 for none) and
// the part of it to show (UvMin is drawn at the top-left corner, UvMax at the bottom-right).
// Without a texture an image is a flat, optionally rounded, shape.
struct Sprite {
    std::uintptr_t Texture = 0;
    glm::vec2 UvMin{0.0f, 0.0f};
    glm::vec2 UvMax{1.0f, 1.0f};

    [[nodiscard]] bool HasTexture() const { return Texture != 0; }
};

enum class NavigationDirection { Up, Down, Left, Right };

// Identifies one listener of a UiEvent; 0 is never handed out.
using UiListenerId = std::uint32_t;

// A notification with listeners added and removed at any time, also from inside a listener:
// Invoke works on a copy of the list, so a listener removed during a call still runs this once.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] UiListenerId AddListener(Listener listener)
    {
        const UiListenerId id = ++_lastId;
        _listeners.emplace_back(id, std::move(listener));
        return id;
    }
    // Returns false when no listener has this id (already removed, or never added).
    bool RemoveListener(UiListenerId id)
    {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->first == id) {
                _listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const
    {
        if (_listeners.empty()) {
            return;
        }
        const auto listeners = _listeners;
        for (const auto& entry : listeners) {
            if (entry.second) {
                entry.second(args...);
            }
        }
    }

private:
    std::vector<std::pair<UiListenerId, Listener>> _listeners;
    UiListenerId _lastId = 0;
};

} // namespace Engine
