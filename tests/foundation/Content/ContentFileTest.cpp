/*
 * Checks how content text becomes typed values, and what is reported when it cannot. Parse or Load
 * gives a file, Root its outermost table, and typed reads on a table either return a value or
 * throw a ContentError worded as file, line, field path and reason. Reads also leave a record of
 * the keys they asked for, and RejectUnknownKeys later compares the file with that record, so it
 * has to come after the reads. Most tests compare the whole message, so a change of wording breaks
 * them.
 */
#include "foundation/Content/ContentFile.h"

#include "support/ScratchFolder.h"
#include "foundation/Localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

namespace {

using namespace Zelvorin;

// Turns the outcome of a read into text, so that success and failure can be compared in the same
// way. Only ContentError is caught; any other exception leaves the function and fails the test.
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
    // The 3 has no decimal point and the range mixes 1.5 with 2, so both the single read and the
    // pair have to accept integers.
    const auto file = ContentFile::Parse("speed = 3\nrange = [1.5, 2]\n[[enemy]]\nname = \"zombie\"\n", "test.toml");
    const ContentTable root = file.Root();
    EXPECT_EQ(root.Float("speed"), 3.0f) << "integers read as floats";
    EXPECT_EQ(root.Vec2("range"), glm::vec2(1.5f, 2.0f));
    EXPECT_EQ(root.OptionalInt("missing", 7), 7);
    ASSERT_EQ(root.Tables("enemy").size(), 1u);
    EXPECT_EQ(root.Tables("enemy")[0].String("name"), "zombie");
    // A block name that does not occur gives an empty list rather than an error, unlike a missing
    // single value.
    EXPECT_TRUE(root.Tables("none").empty());
}

TEST(ContentFile, ErrorsNameFileLineAndField)
{
    const auto file = ContentFile::Parse("a = 1\n[[enemy]]\nname = \"x\"\nhealth = \"lots\"\nrange = [1]\n", "enemies.toml");
    const ContentTable enemy = file.Root().Tables("enemy")[0];
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Float("health"); }), "enemies.toml:4: field 'enemy[0].health': expected a number");
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Vec2("range"); }), "enemies.toml:5: field 'enemy[0].range': expected 2 numbers");
    // A missing key has no line of its own, so the line of its block's header is reported, here 2.
    EXPECT_EQ(ErrorOf([&] { (void)enemy.Int("speed"); }), "enemies.toml:2: field 'enemy[0].speed': missing");
    // Require lets a caller report its own rule about a key; the message gets that key's line and
    // path.
    EXPECT_EQ(ErrorOf([&] { enemy.Require(false, "name", "must not be x"); }), "enemies.toml:3: field 'enemy[0].name': must not be x");
    // Only the place is compared, because the rest of the message describes a syntax error in
    // words this test does not fix.
    EXPECT_NE(ErrorOf([] { (void)ContentFile::Parse("a = = 1", "bad.toml"); }).find("bad.toml:1"), std::string::npos);
    // No line applies when the file cannot be opened, so the line is 0 and '(file)' stands where a
    // field would.
    EXPECT_EQ(ErrorOf([] { (void)ContentFile::Load("/nonexistent/x.toml"); }),
              "/nonexistent/x.toml:0: field '(file)': cannot be opened (No such file or directory)");
}

TEST(ContentFile, EveryNumberIsFiniteAndInsideTheLimits)
{
    struct Case {
        const char* Value;
        const char* Error; // empty: read
    };
    // The limits themselves are readable: 1e6 and 1e-6 pass, as does zero with either sign. A
    // value other than zero that is smaller than 1e-6 is refused instead of being rounded to zero.
    const Case cases[] = {
        {"nan", "must be a finite number"},
        {"-nan", "must be a finite number"},
        {"inf", "must be a finite number"},
        {"-inf", "must be a finite number"},
        {"3.5e38", "must lie within +-1000000"}, // a double that a float cannot hold
        {"1e300", "must lie within +-1000000"},
        {"1e7", "must lie within +-1000000"},
        {"-2000000", "must lie within +-1000000"},
        {"1e-45", "is too small to be meant: write 0 or a size of at least 1e-06"},
        {"-1e-30", "is too small to be meant: write 0 or a size of at least 1e-06"},
        {"0", ""},
        {"-0.0", ""},
        {"1e-6", ""},
        {"1e6", ""},
        {"-12.5", ""},
    };
    for (const Case& c : cases) {
        // Puts the same value into a single field, a pair and a list, so the three kinds of read
        // are held to the same rule.
        const std::string text = std::string("x = ") + c.Value + "\nv = [1, " + c.Value + "]\nf = [" + c.Value + "]\n";
        const ContentTable root = ContentFile::Parse(text, "n.toml").Root();
        // The field name differs between the three reads, so only the part from its closing quote
        // onwards is searched for.
        const std::string expected = *c.Error ? std::string("': ") + c.Error : "no error";
        for (const auto& read : std::vector<std::function<void()>> {[&] { (void)root.Float("x"); },
                                                                   [&] { (void)root.Vec2("v"); },
                                                                   [&] { (void)root.Floats("f"); }}) {
            const std::string error = ErrorOf(read);
            EXPECT_NE(error.find(expected), std::string::npos) << c.Value << ": " << error;
        }
    }
    const ContentTable root = ContentFile::Parse("x = 5\n", "n.toml").Root();
    // The value 5 lies outside both ranges asked for here. Both ends belong to a range, as the
    // read of 5 in [5, 5] shows further down.
    EXPECT_EQ(ErrorOf([&] { (void)root.FloatIn("x", 0.5f, 2.0f); }), "n.toml:1: field 'x': must lie in [0.5, 2]");
    EXPECT_EQ(ErrorOf([&] { (void)root.IntIn("x", -3, 4); }), "n.toml:1: field 'x': must lie in [-3, 4]");
    EXPECT_EQ(root.OptionalIntIn("y", 9, 0, 4), 9) << "an absent key gives its fallback unchecked";
    EXPECT_EQ(root.FloatIn("x", 5.0f, 5.0f), 5.0f);
}

TEST(ContentFile, IntegersWiderThan32BitsAreRefusedNotCutShort)
{
    struct Case {
        const char* Value;
        bool Read;
    };
    // Holds the last values inside the 32-bit range and the first one below it. The wider ones
    // would wrap to harmless-looking numbers: -4294967196 plus 4294967296 is 100.
    const Case cases[] = {
        {"-2147483649", false}, // would become 2147483647
        {"-4294967196", false}, // would become 100
        {"4294967297", false},  // would become 1
        {"9223372036854775807", false},
        {"0x10", true},
        {"-2147483648", true},
        {"2147483647", true},
    };
    for (const Case& c : cases) {
        const ContentTable root = ContentFile::Parse(std::string("i = ") + c.Value + "\nl = [0, " + c.Value + "]\n", "i.toml").Root();
        const std::string single = ErrorOf([&] { (void)root.Int("i"); });
        const std::string list = ErrorOf([&] { (void)root.Ints("l"); });
        if (c.Read) {
            EXPECT_EQ(single, "no error") << c.Value;
            EXPECT_EQ(list, "no error") << c.Value;
        } else {
            EXPECT_EQ(single, "i.toml:1: field 'i': integer out of range (must lie in [-2147483648, 2147483647])") << c.Value;
            EXPECT_EQ(list, "i.toml:2: field 'l': integer out of range (must lie in [-2147483648, 2147483647])") << c.Value;
        }
    }
    // Not throwing is not enough, so the smallest integer is also checked to arrive unchanged.
    EXPECT_EQ(ContentFile::Parse("l = [-2147483648, 7]\n", "i.toml").Root().Ints("l"), (std::vector<int> {INT32_MIN, 7}));
}

TEST(ContentFile, ListsAndTextsHaveUpperBounds)
{
    // The list starts with one value and the loop adds 4096 more, which makes 4097, one above the
    // limit. The string is one byte too long in the same way.
    std::string longList = "l = [0";
    for (std::size_t i = 0; i < ContentLimits::MaximumArrayLength; ++i)
        longList += ", 1";
    longList += "]\ns = \"" + std::string(ContentLimits::MaximumStringBytes + 1, 'a') + "\"\n";
    for (int i = 0; i < 4; ++i)
        longList += "[[block]]\nn = 1\n";
    const ContentTable root = ContentFile::Parse(longList, "l.toml").Root();
    EXPECT_EQ(ErrorOf([&] { (void)root.Floats("l"); }), "l.toml:1: field 'l': holds more than 4096 values");
    EXPECT_EQ(ErrorOf([&] { (void)root.Ints("l"); }), "l.toml:1: field 'l': holds more than 4096 values");
    EXPECT_EQ(ErrorOf([&] { (void)root.String("s"); }), "l.toml:2: field 's': is longer than 4096 bytes");
    // The limit on blocks is given by the caller. Four blocks fail against 3, reported at the
    // first block's line, and pass against 4.
    EXPECT_EQ(ErrorOf([&] { (void)root.Tables("block", 3); }), "l.toml:3: field 'block': holds 4 blocks; at most 3 are read");
    EXPECT_EQ(root.Tables("block", 4).size(), 4u);
}

TEST(ContentFile, AKeyNoLoaderAskedForIsAnErrorNamingTheNearestKnownKey)
{
    const auto file = ContentFile::Parse("Speed = 1\n[[enemy]]\nHealth = 2\n[[enemy]]\nHelth = 1\n"
                                         "[enemy.Spider]\nDuration = 1\n[unread]\nx = 1\n",
                                         "e.toml");
    const ContentTable root = file.Root();
    (void)root.Float("Speed");
    const std::vector<ContentTable> enemies = root.Tables("enemy");
    // Asks both blocks for Health although the second has only the misspelt Helth. A read that
    // falls back to its default still makes the key known, which is how it can be suggested.
    for (const ContentTable& enemy : enemies)
        (void)enemy.OptionalFloat("Health", 1.0f);
    EXPECT_EQ(ErrorOf([&] { root.RejectUnknownKeys(); }),
              "e.toml:5: field 'enemy[1].Helth': unknown key (the nearest known key is 'Health')");

    (void)enemies[1].Table("Spider").OptionalFloat("MovementDuration", 1.0f);
    EXPECT_EQ(ErrorOf([&] { enemies[1].RejectUnknownKeys(); }),
              "e.toml:5: field 'enemy[1].Helth': unknown key (the nearest known key is 'Health')")
        << "keys asked for in the other blocks count too";
    // Keys are told apart by case: movementduration is not the MovementDuration that was asked
    // for, but it differs from it in two letters only and so is nearer to it than to Duration.
    const auto nested = ContentFile::Parse("[[enemy]]\n[enemy.Spider]\nDuration = 2\nmovementduration = 1\n", "n.toml");
    const ContentTable spider = nested.Root().Tables("enemy")[0].Table("Spider");
    (void)spider.OptionalFloat("MovementDuration", 1.0f);
    (void)spider.OptionalFloat("Duration", 1.0f);
    EXPECT_EQ(ErrorOf([&] { nested.Root().RejectUnknownKeys(); }),
              "n.toml:4: field 'enemy[0].Spider.movementduration': unknown key (the nearest known key is 'MovementDuration')");

    // Root is called anew for the read and for the check. The record of keys asked for is
    // therefore shared through the file and not lost with a temporary table.
    const auto skipped = ContentFile::Parse("a = 1\n[extra]\nb = 2\n", "s.toml");
    (void)skipped.Root().Float("a");
    EXPECT_EQ(ErrorOf([&] { skipped.Root().RejectUnknownKeys(); }),
              "s.toml:2: field 'extra': unknown key (the nearest known key is 'a')");
    // Nothing was asked for, so there is no known key to suggest and the message says so instead.
    const auto empty = ContentFile::Parse("b = 2\n", "s.toml");
    EXPECT_EQ(ErrorOf([&] { empty.Root().RejectUnknownKeys(); }), "s.toml:1: field 'b': unknown key (this table takes no keys here)");

    // Passes because the nested table and the key inside it were both asked for, not the outer key
    // alone.
    const auto whole = ContentFile::Parse("a = 1\n[t]\nb = [1, 2]\n", "w.toml");
    (void)whole.Root().Float("a");
    (void)whole.Root().Table("t").Floats("b");
    EXPECT_EQ(ErrorOf([&] { whole.Root().RejectUnknownKeys(); }), "no error");
}

TEST(ContentFile, OnlyRegularFilesOfASaneSizeAreRead)
{
    VostremarTest::ScratchFolder folder;
    VostremarTest::WriteTextFile(folder / "good.toml", "a = 1\n");
    // Opening a pipe for reading normally waits for a writer, and none comes here; a loader that
    // simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder / "fifo.toml").c_str(), 0600), 0);
    // This device yields bytes without end, so a loader that read until the end of the file would
    // not return.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.toml");
    std::filesystem::create_symlink(folder / "good.toml", folder / "link.toml");
    std::filesystem::create_directory(folder / "folder.toml");
    std::filesystem::resize_file(folder / "good.toml", 6);
    // One byte above the limit. The text is a single TOML comment, so nothing but its size can be
    // the reason for refusing it.
    VostremarTest::WriteTextFile(folder / "huge.toml", std::string(ContentLimits::MaximumFileBytes + 1, '#'));

    struct Case {
        const char* Name;
        const char* Error; // empty: read
    };
    const Case cases[] = {
        {"good.toml", ""},
        {"link.toml", ""}, // a link to a regular file is that file
        {"fifo.toml", "is not a regular file (a device, pipe or socket is never read)"},
        {"zero.toml", "is not a regular file (a device, pipe or socket is never read)"},
        {"folder.toml", "is a folder, not a file"},
        {"huge.toml", "is larger than 4194304 bytes"},
        {"missing.toml", "cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        const auto path = folder / c.Name;
        const std::string expected = *c.Error ? path.string() + ":0: field '(file)': " + c.Error : "no error";
        EXPECT_EQ(ErrorOf([&] { (void)ContentFile::Load(path); }), expected);
        // The manager keeps a table once it has texts and then ignores further ones, so each case
        // starts from none.
        LocalizationManager::Reset();
        const std::string table = ErrorOf([&] { LocalizationManager::LoadFile(path); });
        // The files that can be read hold TOML and not a text table, so what the text loader makes
        // of them is left unchecked.
        if (*c.Error) {
            EXPECT_EQ(table, expected) << "the text table is read the same way";
        }
    }
    LocalizationManager::Reset();
}

TEST(ContentError, AFieldIsShownAsTextATerminalCanPrint)
{
    // Cuts the field back out of a message by removing the known text around it, 16 characters
    // before and 6 after. A message of 24 characters thus yields a field of 2.
    const auto shown = [](const std::string& field) {
        const std::string message = Zelvorin::ContentError("t.csv", 2, field, "bad").what();
        return message.substr(std::string("t.csv:2: field '").size(),
                              message.size() - std::string("t.csv:2: field '").size() - std::string("': bad").size());
    };
    EXPECT_EQ(shown("Größe 東京"), "Größe 東京") << "UTF-8 text stays as it is";
    EXPECT_EQ(shown("a\x1b[2Jb\r"), "a\\x1b[2Jb\\x0d") << "control characters are written out";
    // The byte ff cannot occur in UTF-8, c3 needs a following byte that the bracket is not, and e6
    // 9d is a three-byte character cut short. The bracket itself is intact and stays.
    EXPECT_EQ(shown(std::string("\xff\xc3(") + "\xe6\x9d"), "\\xff\\xc3(\\xe6\\x9d") << "broken UTF-8 byte by byte";
    EXPECT_EQ(shown(std::string(80, 'k')), std::string(80, 'k'));
    // A field of exactly 80 characters is shown whole; from a longer one the first 80 are kept and
    // three dots added.
    EXPECT_EQ(shown(std::string(200, 'k')), std::string(80, 'k') + "...");
}

} // namespace
