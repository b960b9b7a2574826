#pragma once

#include "game/assembly/GameContent.h"

namespace VostremarTest {

// The content of the source tree's content folder, read once for the whole test program, as
// the binary reads it once at start-up. The text table is read again when a test has reset it.
[[nodiscard]] const Zelvorin::Vostremar::GameContent& ShippedContent();

} // namespace VostremarTest
