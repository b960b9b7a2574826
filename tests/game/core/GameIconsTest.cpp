// The icon table against the content that names icons and against the icon font itself.
#include "game/core/GameIcons.h"

#include "engine/ui/UiPresenter.h"
#include "engine/ui/Widgets.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using namespace Zelvorin::Vostremar;

TEST(GameIcons, NoTwoThingsShareAKeyAGlyphOrFallBackLetters)
{
    std::set<std::string_view> keys;
    std::set<char32_t> glyphs;
    std::set<std::string_view> letters;
    for (const GameIcon& icon : AllGameIcons()) {
        SCOPED_TRACE(std::string(icon.Key));
        // A set's insert returns false in its second value when the entry is already there, so a
        // clash is reported at the later of the two icons, named by the trace.
        EXPECT_TRUE(keys.insert(icon.Key).second) << "key used twice";
        EXPECT_TRUE(glyphs.insert(icon.Codepoint).second) << "glyph used twice";
        EXPECT_TRUE(letters.insert(icon.Letters).second) << "fall-back letters used twice";
        // The range 0xe000 to 0xf8ff also keeps each codepoint within 16 bits, so the casts to
        // ImWchar in the font test below lose nothing.
        EXPECT_GE(icon.Codepoint, 0xe000u) << "private-use area of the icon font";
        EXPECT_LE(icon.Codepoint, 0xf8ffu);
        EXPECT_FALSE(icon.Letters.empty());
        // The size counts bytes, so a letter outside ASCII would use up more than one of the
        // three.
        EXPECT_LE(icon.Letters.size(), 3u) << "fits a disc";
        EXPECT_GT(icon.Color.a, 0.99f);
    }
}

TEST(GameIcons, EveryIconTheContentNamesIsInTheTable)
{
    const GameContent& content = VostremarTest::ShippedContent();
    // Both lists must hold something, since the loops below would pass on empty ones without
    // checking a single name.
    ASSERT_FALSE(content.Upgrades.empty());
    ASSERT_FALSE(content.Weapons.empty());
    for (const auto& upgrade : content.Upgrades)
        EXPECT_NE(FindGameIcon(upgrade.Icon), nullptr) << upgrade.Icon;
    for (const auto& weapon : content.Weapons)
        EXPECT_NE(FindGameIcon(weapon.Icon), nullptr) << weapon.Icon;
    // An unknown name shows, rather than borrowing another thing's icon.
    const GameIcon& unknown = GameIconOf("upgrade_no_such_thing");
    // Looking up an unknown name still yields a usable icon, whereas FindGameIcon returns null for
    // one. The loop after this makes sure that its glyph belongs to no entry of the table.
    EXPECT_EQ(unknown.Letters, "?");
    for (const GameIcon& icon : AllGameIcons())
        EXPECT_NE(icon.Codepoint, unknown.Codepoint) << icon.Key;
}

// Every glyph exists in the font the presenter merges, so none is drawn as a blank box.
TEST(GameIcons, EveryGlyphIsInTheIconFont)
{
    // The path comes from a default-constructed description, so the test follows the presenter's
    // default font if that changes.
    const std::string path = Engine::UiPresenterDesc {}.IconFontPath;
    if (!std::filesystem::is_regular_file(path))
        GTEST_SKIP() << "the icon font is not installed: " << path;
    ImFontAtlas atlas;
    // ImGui reads the ranges as pairs of inclusive bounds ended by a zero. It keeps the pointer
    // until the atlas is built, so the array must outlive AddFontFromFileTTF.
    static constexpr ImWchar Ranges[] = {0xe000, 0xf8ff, 0};
    ImFont* font = atlas.AddFontFromFileTTF(path.c_str(), 16.0f, nullptr, Ranges);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(atlas.Build());
    // The lookup without fallback returns null for a missing glyph; the ordinary one would hand
    // back the substitute glyph and hide the gap.
    for (const GameIcon& icon : AllGameIcons())
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(icon.Codepoint)), nullptr) << icon.Key;
    EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(GameIconOf("").Codepoint)), nullptr) << "unknown";
}

TEST(GameIcons, GlyphsAreUtf8AndButtonsMakeRoomForThem)
{
    struct Case {
        char32_t Codepoint;
        std::string Utf8;
    };
    // Three-byte UTF-8 splits 16 bits into 4, 6 and 6. 0xe87d gives 1110, 100001 and 111101, which
    // with their prefixes become ee, a1 and bd.
    for (const Case& c : {Case {0xe87d, "\xee\xa1\xbd"}, Case {0xf109, "\xef\x84\x89"}, Case {0xe000, "\xee\x80\x80"}})
        EXPECT_EQ(IconGlyph(GameIcon {"", c.Codepoint, "", {}}), c.Utf8) << std::hex << static_cast<int>(c.Codepoint);

    Engine::Button button("Play");
    button.SizeDelta = {600.0f, 100.0f};
    auto& caption = button.AddChild<Engine::Text>("Caption");
    caption.FontSize = 40.0f;
    // Anchors at opposite corners with a zero size delta stretch the caption over the whole
    // button. It therefore starts at x = 0 and 600 wide, and AddButtonIcon has to move its left
    // edge to make room while the right edge stays at 600.
    caption.AnchorMin = {0.0f, 0.0f};
    caption.AnchorMax = {1.0f, 1.0f};
    caption.SizeDelta = {0.0f, 0.0f};
    Engine::Text* icon = AddButtonIcon(button, "menu_play");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Icon, IconGlyph(GameIconOf("menu_play")));
    EXPECT_EQ(icon->Value, GameIconOf("menu_play").Letters);
    // Within the button, the icon sits left of the caption, and the caption keeps most of the width.
    const Engine::UiRect buttonRect {{0.0f, 0.0f}, {600.0f, 100.0f}};
    const Engine::UiRect iconRect = icon->LocalRect(buttonRect);
    const Engine::UiRect captionRect = caption.LocalRect(buttonRect);
    EXPECT_GT(iconRect.Min().x, 0.0f);
    EXPECT_LE(iconRect.Max().x, captionRect.Min().x);
    EXPECT_FLOAT_EQ(captionRect.Max().x, 600.0f);
    EXPECT_GT(captionRect.Size.x, 450.0f);
    EXPECT_GE(iconRect.Size.y, caption.FontSize) << "a little taller than the letters";
    Engine::Button bare("Bare");
    EXPECT_EQ(AddButtonIcon(bare, "menu_play"), nullptr) << "no caption, no icon";
    EXPECT_EQ(bare.FindChild("Icon"), nullptr);
}

} // namespace
