/*
 * Resolves each handle at the moment of the call and tests it separately, so one missing volume
 * does not stop the other from being switched.
 */
#include "game/core/GamePostProcessing.h"

#include "engine/scene/SceneObject.h"

namespace Zelvorin::Vostremar {

void GamePostProcessing::Select(ColorSpace space)
{
    if (Engine::SceneObject* linear = LinearVolume.Get())
        linear->SetActive(space == ColorSpace::Linear);
    if (Engine::SceneObject* gamma = GammaVolume.Get())
        gamma->SetActive(space == ColorSpace::Gamma);
}

} // namespace Zelvorin::Vostremar
