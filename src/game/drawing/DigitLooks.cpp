/*
 * Describes seven-segment digits as data: one bar mesh, seven places for it and a bit mask per
 * digit. Bit i of the mask from Segments stands for entry i of SegmentLayout, where the bar is
 * drawn if the bit is set. Masks and Layout must therefore keep the same order.
 */
#include "game/drawing/DigitLooks.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Zelvorin::Vostremar::DigitLooks {

namespace {

constexpr float Width = 0.5f;
constexpr float Height = 1.0f;
constexpr float Stroke = 0.15f;
constexpr float Outline = 0.09f;
constexpr float Thickness = 0.02f;
constexpr glm::vec4 Face {1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Edge {0.06f, 0.05f, 0.05f, 1.0f};

// A bar along X is Width by Stroke; one along Z is the same bar turned, since Height / 2 = Width.
static_assert(Height / 2 == Width);
// Centres lie half a stroke inside the digit's edge: the top bar is at z 0.5 - 0.075 = 0.425.
constexpr std::array<SegmentPlace, 7> Layout {{
    {{0.0f, Height / 2 - Stroke / 2}, false},
    {{Width / 2 - Stroke / 2, Height / 4}, true},
    {{Width / 2 - Stroke / 2, -Height / 4}, true},
    {{0.0f, -Height / 2 + Stroke / 2}, false},
    {{-Width / 2 + Stroke / 2, -Height / 4}, true},
    {{-Width / 2 + Stroke / 2, Height / 4}, true},
    {{0.0f, 0.0f}, false},
}};

// Indexed by digit: 1 is 0b0000110, bits 1 and 2, the two upright bars on the +X side.
constexpr std::array<unsigned, 10> Masks {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                          0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

} // namespace

unsigned Segments(int digit) { return digit >= 0 && digit <= 9 ? Masks[static_cast<std::size_t>(digit)] : Masks[8]; }

const std::array<SegmentPlace, 7>& SegmentLayout() { return Layout; }

Engine::MeshData SegmentBar()
{
    const Engine::MeshData edge = Engine::MeshBuilder::Box({Width + Outline, Stroke + Outline, Thickness});
    const Engine::MeshData face = Engine::MeshBuilder::Box({Width, Stroke, Thickness});
    // The parts point at the two local meshes, which must live until Compose returns. Moving the
    // face by one full thickness keeps it from sharing a plane with the outline's front.
    const Engine::MeshPart parts[] = {
        {&edge, glm::mat4(1.0f), Edge},
        {&face, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, Thickness}), Face},
    };
    return Engine::MeshBuilder::Compose(parts);
}

} // namespace Zelvorin::Vostremar::DigitLooks
