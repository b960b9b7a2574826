#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

#include <glm/glm.hpp>

#include <vector>

namespace Zelvorin::Vostremar {

// The horde shambling towards the viewer behind the menu's pedestal: each walker comes on
// slowly along -z, swaying, and goes back to the far end when it reaches the near one, so the
// start screen has a live scene that never reaches the platform. Moves on real time.
class MenuHorde final : public Engine::Component {
public:
    // Where the lane lies, relative to Origin (the feet of the pedestal's floor): walkers
    // walk from FarZ down to NearZ, spread over -HalfWidth..HalfWidth in x around WidthCentre.
    glm::vec3 Origin {0.0f};
    float NearZ = 8.0f;
    float FarZ = 16.0f;
    float WidthCentre = 1.5f;
    float HalfWidth = 5.5f;

    // Takes a walker (a child model of this object); `index` of `count` spreads the walkers
    // over the lane without two starting at one place.
    void Add(Engine::SceneObject& walker, int index, int count);
    // Moves every walker on by `seconds` (Update does it with the real frame time).
    void Step(float seconds);

protected:
    void Update() override;

private:
    struct Walker {
        Engine::ObjectHandle Object;
        float X = 0.0f;
        float Z = 0.0f;          // relative to Origin
        float Speed = 0.5f;      // units per second
        float Phase = 0.0f;      // of the sway, radians
    };
    std::vector<Walker> _walkers;
    float _time = 0.0f;
};

} // namespace Zelvorin::Vostremar
