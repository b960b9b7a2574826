#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace Zelvorin::Vostremar {

enum class ColorSpace { Gamma, Linear };

// Picks the post-processing volume that matches the renderer's colour space when created:
// the matching one is activated, the other deactivated. Missing volumes are skipped.
class GamePostProcessing final : public Engine::Component {
public:
    // The renderer works in linear space and converts to sRGB on output.
    static constexpr ColorSpace ActiveColorSpace = ColorSpace::Linear;

    Engine::ObjectHandle GammaVolume;
    Engine::ObjectHandle LinearVolume;

    // Activates the volume of `space` and deactivates the other.
    void Select(ColorSpace space);

protected:
    void Awake() override { Select(ActiveColorSpace); }
};

} // namespace Zelvorin::Vostremar
