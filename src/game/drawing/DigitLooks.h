#pragma once

#include "engine/render/MeshBuilder.h"

namespace Zelvorin::Vostremar::DigitLooks {

// Width of one digit cell, as a fraction of the size a digit particle is drawn at.
inline constexpr float CellWidth = 0.62f;

// A seven-segment digit (0 to 9; anything else gives 8) lying on the XZ plane, its top towards
// +Z, one unit tall: white segments (they take the particle's colour) over a dark outline that
// keeps the figure readable on any ground.
[[nodiscard]] Engine::MeshData Digit(int digit);

// The segments lit for a digit, one bit each: a (top) is bit 0, then b, c, d, e, f, g (middle).
[[nodiscard]] unsigned Segments(int digit);

} // namespace Zelvorin::Vostremar::DigitLooks
