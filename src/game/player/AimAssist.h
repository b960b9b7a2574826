#pragma once

#include <glm/glm.hpp>

#include <optional>

namespace Zelvorin::Vostremar {

// The aim assist: among the enemies within a small cone around the aim and within reach, the
// nearest one takes the aim; the aim keeps its length (so a stick's fire threshold is not
// changed), only its heading snaps. Fed one enemy at a time so that a walk over the crowd
// needs no list.
class AimAssist {
public:
    static constexpr float ConeDegrees = 12.0f; // to either side of the aim
    static constexpr float Reach = 24.0f;       // world units on the ground

    // `aim` is the player's aim vector (ground x, z); too short an aim snaps to nothing.
    explicit AimAssist(glm::vec2 aim);

    // One enemy, as its ground offset from the character.
    void Consider(glm::vec2 offset);
    // The snapped aim, or nullopt when no enemy was in the cone.
    [[nodiscard]] std::optional<glm::vec2> Snapped() const;

private:
    glm::vec2 _aim;
    glm::vec2 _heading {0.0f};
    float _length = 0.0f;
    float _cosCone = 0.0f;
    float _best = Reach;
    std::optional<glm::vec2> _target;
};

} // namespace Zelvorin::Vostremar
