#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// Marks the scene object at the centre of the play area; it does nothing.
class CenterBounds final : public Engine::Component {};

} // namespace Zelvorin::Vostremar
