#pragma once

#include "engine/scene/Component.h"

namespace Zelvorin::Vostremar {

// A screen over the menu (a list of past play) that answers the back key itself while it can
// be seen, so the screen below leaves the key alone.
class OverlayScreen : public Engine::Component {
public:
    // True while any of it can be seen, through its fade out.
    [[nodiscard]] virtual bool IsVisible() const = 0;
};

} // namespace Zelvorin::Vostremar
