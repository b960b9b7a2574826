/*
 * Makes the component available for injection in Awake and withdraws it in OnDestroy.
 */
#include "game/core/ParticlesSystems.h"

#include "foundation/Bridge/EcsInjector.h"

namespace Zelvorin::Vostremar {

void ParticlesSystems::Awake() { EcsInjector::AddInjection(this); }

void ParticlesSystems::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
