/*
 * Checks how Platform finds the data folder, the system language, its flags and the preferences.
 * The environment comes in as a lookup function, so the tests supply their own variables and do
 * not depend on the machine they run on. Tests that touch the disk work inside a scratch folder.
 */
#include "engine/platform/Platform.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Engine::SystemLanguage;

// An environment made of the given variables only.
Engine::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> variables)
{
    // A missing variable gives nullptr, as getenv does, while an empty one gives an empty string;
    // the cases below need that difference. The pointer leads into the map the lambda owns and is
    // valid only as long as that lambda.
    return [variables = std::move(variables)](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}

TEST(UserDataFolder, OverrideThenXdgThenHome)
{
    struct Case {
        const char* Name;
        std::string Override;
        std::map<std::string, std::string> Environment;
        std::filesystem::path Expected;
    };
    // The override is used as it stands, while the other sources get the game's own folder added.
    // An empty or relative XDG_DATA_HOME counts as not set, so HOME is next. With no variable at
    // all the folder is a hidden one under the current directory.
    const std::vector<Case> cases = {
        {"override wins", "/games/data", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/games/data"},
        {"xdg", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/vostremar"},
        {"empty xdg", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/vostremar"},
        {"relative xdg ignored", "", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/p"}}, "/home/p/.local/share/vostremar"},
        {"home", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/vostremar"},
        {"nothing", "", {}, "./.vostremar"},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(Engine::ResolveUserDataFolder(testCase.Override, FakeEnvironment(testCase.Environment)),
                  testCase.Expected)
            << testCase.Name;
    }
}

TEST(UserDataFolder, CreatedOnDemandAndFileInTheWayReported)
{
    VostremarTest::ScratchFolder scratch;
    // Neither "a" nor "b" exists yet, so EnsureDataFolder has to make the parent as well.
    Engine::Platform platform({.DataFolderOverride = scratch / "a" / "b"}, FakeEnvironment({}));
    EXPECT_FALSE(std::filesystem::exists(platform.DataFolder())) << "nothing is created before it is needed";
    ASSERT_TRUE(platform.EnsureDataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "a" / "b"));
    EXPECT_EQ(platform.DataFile("services.sqlite"), scratch / "a" / "b" / "services.sqlite");

    VostremarTest::WriteTextFile(scratch / "file", "x");
    // Both a file at the path itself and a file further up must give false and not an exception.
    EXPECT_FALSE(Engine::EnsureFolder(scratch / "file"));
    EXPECT_FALSE(Engine::EnsureFolder(scratch / "file" / "below"));
}

TEST(SystemLanguage, LocaleNamesMapToLanguages)
{
    // The language part decides and its case does not matter, as FR_fr shows. Chinese also needs
    // the rest: TW, HK or Hant mean traditional, while CN or nothing means simplified. Several
    // codes may share one language, such as nb and nn, he and the older iw, or sr and hr. C and
    // POSIX name no language and give Unknown.
    const std::vector<std::pair<std::string, SystemLanguage>> cases = {
        {"de_DE.UTF-8", SystemLanguage::German},         {"en_US", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},       {"ru", SystemLanguage::Russian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},    {"zh", SystemLanguage::ChineseSimplified},
        {"zh-Hant-TW", SystemLanguage::ChineseTraditional}, {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},             {"he_IL", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},                   {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},         {"fo_FO", SystemLanguage::Faroese},
        {"is_IS", SystemLanguage::Icelandic},             {"id_ID", SystemLanguage::Indonesian},
        {"uk_UA.KOI8-U", SystemLanguage::Ukrainian},      {"FR_fr", SystemLanguage::French},
        {"C", SystemLanguage::Unknown},                   {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},             {"", SystemLanguage::Unknown},
        {"eo", SystemLanguage::Unknown},                  {"x1_YY", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(Engine::LanguageOfLocale(locale), expected)
            << locale << " gave " << Engine::SystemLanguageName(Engine::LanguageOfLocale(locale));
    }
}

TEST(SystemLanguage, LcAllThenLcMessagesThenLangAndReadEveryCall)
{
    // The map is shared with the lookup, so the test can change variables after the platform is
    // built. FakeEnvironment would keep a copy of its own. A language remembered from an earlier
    // call would fail the checks below.
    auto variables = std::make_shared<std::map<std::string, std::string>>();
    Engine::Platform platform({}, [variables](const char* name) -> const char* {
        const auto found = variables->find(name);
        return found == variables->end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(platform.Language(), SystemLanguage::Unknown);
    EXPECT_EQ(platform.LanguageCode(), "");

    (*variables)["LANG"] = "fr_FR.UTF-8";
    // The variables are added from the weakest to the strongest, with the earlier ones left in
    // place, so each new answer shows that one overrides the other.
    EXPECT_EQ(platform.Language(), SystemLanguage::French);
    (*variables)["LC_MESSAGES"] = "it_IT";
    EXPECT_EQ(platform.Language(), SystemLanguage::Italian);
    (*variables)["LC_ALL"] = "";
    EXPECT_EQ(platform.Language(), SystemLanguage::Italian) << "an empty LC_ALL does not count";
    (*variables)["LC_ALL"] = "ja_JP.UTF-8";
    EXPECT_EQ(platform.Language(), SystemLanguage::Japanese);
    // The code is the bare language part, without region or encoding; with no language known it
    // was empty above.
    EXPECT_EQ(platform.LanguageCode(), "ja");
}

TEST(Platform, FlagsFromTheCommandLineAndQuitRequest)
{
    // Default settings describe a desktop release: both flags are off until the settings turn them
    // on.
    Engine::Platform desktop({}, FakeEnvironment({}));
    EXPECT_FALSE(desktop.IsMobile());
    EXPECT_FALSE(desktop.IsDevelopmentBuild());
    EXPECT_FALSE(desktop.QuitRequested());
    // A request only sets a flag that can be read back; the platform does not end the program
    // itself.
    desktop.RequestQuit();
    EXPECT_TRUE(desktop.QuitRequested());

    Engine::PlatformSettings phoneSettings;
    phoneSettings.IsMobile = true;
    phoneSettings.IsDevelopmentBuild = true;
    Engine::Platform phone(phoneSettings, FakeEnvironment({}));
    EXPECT_TRUE(phone.IsMobile());
    EXPECT_TRUE(phone.IsDevelopmentBuild());
}

TEST(Platform, PreferencesLiveInTheDataFolder)
{
    VostremarTest::ScratchFolder scratch;
    {
        // The inner block destroys the first platform before the second is made, as between two
        // runs of the game. The second can then know the value only from disk.
        Engine::Platform platform({.DataFolderOverride = scratch / "data"}, FakeEnvironment({}));
        platform.Preferences().SetInt("ShadowsEnabled", 0);
        // The test never makes the data folder, so saving has to work when it is missing.
        ASSERT_TRUE(platform.Preferences().Flush());
    }
    EXPECT_TRUE(std::filesystem::exists(scratch / "data" / "profile.prefs"));
    Engine::Platform relaunched({.DataFolderOverride = scratch / "data"}, FakeEnvironment({}));
    // The fallback of 1 differs from the stored 0, so a lost value cannot pass for a saved one.
    EXPECT_EQ(relaunched.Preferences().GetInt("ShadowsEnabled", 1), 0);
}

} // namespace
