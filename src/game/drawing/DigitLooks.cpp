#include "game/drawing/DigitLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <vector>

namespace Zelvorin::Vostremar::DigitLooks {

namespace {

constexpr float Width = 0.5f;
constexpr float Height = 1.0f;
constexpr float Stroke = 0.15f;
constexpr float Outline = 0.09f;
constexpr glm::vec4 Face {1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Edge {0.06f, 0.05f, 0.05f, 1.0f};

struct Segment {
    glm::vec2 Centre; // x, z
    glm::vec2 Size;
};

// a, b, c, d, e, f, g.
constexpr std::array<Segment, 7> Layout {{
    {{0.0f, Height / 2 - Stroke / 2}, {Width, Stroke}},
    {{Width / 2 - Stroke / 2, Height / 4}, {Stroke, Height / 2}},
    {{Width / 2 - Stroke / 2, -Height / 4}, {Stroke, Height / 2}},
    {{0.0f, -Height / 2 + Stroke / 2}, {Width, Stroke}},
    {{-Width / 2 + Stroke / 2, -Height / 4}, {Stroke, Height / 2}},
    {{-Width / 2 + Stroke / 2, Height / 4}, {Stroke, Height / 2}},
    {{0.0f, 0.0f}, {Width, Stroke}},
}};

constexpr std::array<unsigned, 10> Masks {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
                                          0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

} // namespace

unsigned Segments(int digit) { return digit >= 0 && digit <= 9 ? Masks[static_cast<std::size_t>(digit)] : Masks[8]; }

Engine::MeshData Digit(int digit)
{
    const unsigned mask = Segments(digit);
    std::vector<Engine::MeshData> boxes;
    std::vector<Engine::MeshPart> parts;
    boxes.reserve(14);
    parts.reserve(14);
    // Outlines first, a little below, so the faces are drawn over them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool face = pass == 1;
        for (std::size_t i = 0; i < Layout.size(); ++i) {
            if (!(mask & (1u << i)))
                continue;
            const Segment& segment = Layout[i];
            const glm::vec2 size = segment.Size + glm::vec2(face ? 0.0f : Outline);
            boxes.push_back(Engine::MeshBuilder::Box({size.x, 0.02f, size.y}));
            const glm::vec3 at(segment.Centre.x, face ? 0.02f : 0.0f, segment.Centre.y);
            parts.push_back({nullptr, glm::translate(glm::mat4(1.0f), at), face ? Face : Edge});
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].Mesh = &boxes[i];
    return Engine::MeshBuilder::Compose(parts);
}

} // namespace Zelvorin::Vostremar::DigitLooks
