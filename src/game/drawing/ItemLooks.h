#pragma once

#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

namespace Zelvorin::Vostremar::ItemLooks {

// The models of the particle kinds, at the scale the particle sizes expect: each is drawn at
// its particle's size (0.25 for coins and med-kits, 0.33 for magnets, dynamite and clocks,
// 0.4 for gems), so the models are authored about three to four times their size on screen.
// White parts take the particle's colour (gems pulse through it); the rest keep their own.

[[nodiscard]] Engine::MeshData Coin();         // an upright deep-gold disc, bronze rim, a glint on each face
[[nodiscard]] Engine::MeshData Gem();          // a six-sided double pyramid, white
[[nodiscard]] Engine::MeshData MedKit();       // a white case with a red cross on every face
[[nodiscard]] Engine::MeshData Magnet();       // a red and blue horseshoe with silver poles, lying flat
[[nodiscard]] Engine::MeshData Dynamite();     // three red sticks taped together, a lit fuse
[[nodiscard]] Engine::MeshData Clock();        // an alarm clock lying face up, bells and hands
[[nodiscard]] Engine::MeshData AmmoBox();      // an olive ammunition box with a yellow band

// One-shot effects: the burst of a blast of the given radius, and the level-up ring.
[[nodiscard]] Engine::EffectDesc ExplosionEffect(glm::vec3 position, float range);
[[nodiscard]] Engine::EffectDesc LevelUpEffect(glm::vec3 position);

} // namespace Zelvorin::Vostremar::ItemLooks
