#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

class BaseUpgrade;
class LevelIndicatorLayout;

// One card of the level-up choice: the upgrade it offers and the widgets that show it. Data
// only; the choice screen fills and highlights it.
class SelectModifierUpgradeCard final : public Engine::Component {
public:
    BaseUpgrade* Upgrade = nullptr;
    Engine::Widget* Root = nullptr;       // the card's rectangle: shown, hidden and scaled as one
    Engine::Image* Image = nullptr;       // the icon's disc
    Engine::Text* IconGlyph = nullptr;    // the symbol drawn on the disc
    Engine::Text* Title = nullptr;
    Engine::Text* Description = nullptr;
    Vostremar::LevelIndicatorLayout* LevelIndicatorLayout = nullptr;
    Engine::Button* SelectButton = nullptr;
};

} // namespace Zelvorin::Vostremar
