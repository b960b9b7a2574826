#pragma once

#include "engine/render/MeshBuilder.h"

#include <glm/vec2.hpp>

#include <array>

namespace Zelvorin::Vostremar::DigitLooks {

// Width of one digit cell, as a fraction of the size a digit is drawn at.
inline constexpr float CellWidth = 0.62f;

// One segment of a seven-segment digit one unit tall: a bar along X in the XY plane, its white
// face (it takes the particle's colour) a little towards +Z over a dark outline that keeps the
// figure readable on any ground. Every segment of every digit is this one mesh, placed and
// turned, so all damage numbers draw as one batch.
[[nodiscard]] Engine::MeshData SegmentBar();

// Where a segment sits in its digit, which lies in the digit's XZ plane with its top towards +Z:
// its centre, and whether the bar stands along Z (turned a quarter about the plane's normal).
struct SegmentPlace {
    glm::vec2 Centre; // x, z
    bool AlongZ = false;
};
// a (top), b, c, d, e, f, g (middle).
[[nodiscard]] const std::array<SegmentPlace, 7>& SegmentLayout();

// The segments lit for a digit, one bit each: a (top) is bit 0, then b, c, d, e, f, g (middle).
// Anything but 0 to 9 gives 8.
[[nodiscard]] unsigned Segments(int digit);

} // namespace Zelvorin::Vostremar::DigitLooks
