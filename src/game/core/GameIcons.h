#pragma once

#include "engine/ui/UiTypes.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class Image;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// One icon of the game: a glyph of the UI's icon font, the colour of the disc it sits on, and
// the letters shown in its place when the icon font is not installed. Every upgrade, weapon,
// pick-up and menu action has its own; no two share a key, a glyph or their fall-back letters.
struct GameIcon {
    std::string_view Key;     // the name the content files use ("upgrade_health"), or "pickup_*", "menu_*"
    char32_t Codepoint = 0;   // in the icon font's private-use area
    std::string_view Letters; // the fall-back, one to three characters
    Engine::UiColor Color;
};

// Every icon, upgrades first, then weapons, pick-ups and menu actions.
[[nodiscard]] std::span<const GameIcon> AllGameIcons();
// The icon of a key, or null when the game has none by that name.
[[nodiscard]] const GameIcon* FindGameIcon(std::string_view key);
// The icon of a key; an unknown key gets a grey question mark, so a typo in content shows.
[[nodiscard]] const GameIcon& GameIconOf(std::string_view key);
// The glyph of an icon as UTF-8, for Engine::Text::Icon.
[[nodiscard]] std::string IconGlyph(const GameIcon& icon);

// Paints an icon: the disc takes its colour, the text its glyph and fall-back letters (either
// may be null).
void ShowIcon(std::string_view key, Engine::Image* disc, Engine::Text* glyph);
// Puts an icon named "Icon" at the left end of a button, a little taller than its caption (the
// child text named "Caption") and in its colour, and narrows the caption to the room right of
// it. Null, and nothing added, when the button has no caption.
Engine::Text* AddButtonIcon(Engine::Widget& button, std::string_view key);

// A button's name and the key of its icon.
struct ButtonIcon {
    std::string_view Button;
    std::string_view Icon;
};
// Gives every button below root named in the list its icon (once; a button already carrying
// one is left alone).
void AddButtonIcons(Engine::Widget& root, std::initializer_list<ButtonIcon> buttons);

} // namespace Zelvorin::Vostremar
