#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class Toggle;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// A row of level marks on an upgrade card: one toggle per level, switched on for the levels
// reached.
class LevelIndicatorLayout final : public Engine::Component {
public:
    // Builds one mark under the given parent and returns its toggle.
    std::function<Engine::Toggle&(Engine::Widget& parent)> Template;
    Engine::Widget* Root = nullptr; // the rectangle the marks are laid out in
    std::vector<Engine::Toggle*> Indicators; // the marks shown now, in order

    // Replaces the marks by totalCount new ones, the first activeCount of them on. Without a
    // template or a root nothing is built (the old marks still go).
    void Setup(int activeCount, int totalCount);
};

} // namespace Zelvorin::Vostremar
