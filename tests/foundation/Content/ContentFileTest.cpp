#include "foundation/Content/ContentFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Zelvorin;

std::string ErrorOf(const std::function<void()>& read)
{
    try {
        read();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ContentFile, TypedReadsAndDefaults)
{
    const auto file = ContentFile::Parse("speed = 3\nrange = [1.5, 2]\n[[enemy]]\nname = \"zombie\"\n", "test.toml");
    const ContentTable root = file.Root();
    EXPECT_EQ(root.Float("speed"), 3.0f) << "integers read as floats";
    EXPECT_EQ(root.Vec2("range"), glm::vec2(1.5f, 2.0f));
    EXPECT_EQ(root.OptionalInt("missing", 7), 7);
    ASSERT_EQ(root.Tables("enemy").size(), 1u);
    EXPECT_EQ(root.Tables("enemy")[0].String("name"), "zombie");
    EXPECT_TRUE(root.Tables("none").empty());
}

TEST(ContentFile, ErrorsNameFileLineAndField)
{
    const auto file = ContentFile::Parse("a = 1\n[[enemy]]\nname = \"x\"\nhealth = \"lots\"\nrange = [1]\n", "enemies.toml");
    const ContentTable enemy = file.Root().Tables("enemy")[0];
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Float("health"); }), "enemies.toml:4: field 'enemy[0].health': expected a number");
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Vec2("range"); }), "enemies.toml:5: field 'enemy[0].range': expected 2 numbers");
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Int("speed"); }), "enemies.toml:2: field 'enemy[0].speed': missing");
    EXPECT_EQ(ErrorOf([&] { enemy.Require(false, "name", "must not be x"); }), "enemies.toml:3: field 'enemy[0].name': must not be x");
    EXPECT_NE(ErrorOf([] { (void)ContentFile::Parse("a = = 1", "bad.toml"); }).find("bad.toml:1"), std::string::npos);
    EXPECT_EQ(ErrorOf([] { (void)ContentFile::Load("/nonexistent/x.toml"); }), "/nonexistent/x.toml:0: field '(file)': cannot be opened");
}

TEST(ContentError, AFieldIsShownAsTextATerminalCanPrint)
{
    const auto shown = [](const std::string& field) {
        const std::string message = Zelvorin::ContentError("t.csv", 2, field, "bad").what();
        return message.substr(std::string("t.csv:2: field '").size(),
                              message.size() - std::string("t.csv:2: field '").size() - std::string("': bad").size());
    };
    EXPECT_EQ(shown("Größe 東京"), "Größe 東京") << "UTF-8 text stays as it is";
    EXPECT_EQ(shown("a\x1b[2Jb\r"), "a\\x1b[2Jb\\x0d") << "control characters are written out";
    EXPECT_EQ(shown(std::string("\xff\xc3(") + "\xe6\x9d"), "\\xff\\xc3(\\xe6\\x9d") << "broken UTF-8 byte by byte";
    EXPECT_EQ(shown(std::string(80, 'k')), std::string(80, 'k'));
    EXPECT_EQ(shown(std::string(200, 'k')), std::string(80, 'k') + "...");
}

} // namespace
