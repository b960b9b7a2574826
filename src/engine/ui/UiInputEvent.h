#pragma once

#include "engine/ui/UiTypes.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace Engine {

class UiContext;

// One input call a device or a player made on the UI (a press, a move, a wheel notch, a
// gamepad step), as plain values: what a replay stores and makes again in the same order.
struct UiInputEvent {
    enum class Kind : std::uint8_t { PointerDown, PointerMove, PointerUp, CancelPointers, HoverAt, ClearHover, Scroll, Navigate, Submit, Count };

    Kind What = Kind::PointerDown;
    NavigationDirection Direction = NavigationDirection::Up; // Navigate
    std::int32_t PointerId = 0;                              // PointerDown, PointerMove, PointerUp
    glm::vec2 Point{0.0f};                                   // every pointer call and Scroll, screen pixels
    glm::vec2 Notches{0.0f};                                 // Scroll

    friend bool operator==(const UiInputEvent&, const UiInputEvent&) = default;
};

// Makes the call the event describes on the context; an unknown kind does nothing.
void ApplyUiInput(UiContext& ui, const UiInputEvent& event);

} // namespace Engine
