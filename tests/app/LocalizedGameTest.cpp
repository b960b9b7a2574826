// The game's screens in the player's language, as the binary builds them: the system's
// language by default, the one chosen in the settings once there is a choice.
#include "support/GameFixture.h"

#include "support/ScratchFolder.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/InputBinding.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/core/SceneIndex.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VostremarTest {
namespace {

using Zelvorin::Vostremar::GameScene;
using Zelvorin::Vostremar::MenuScene;
using Zelvorin::Vostremar::ShopScene;

// Sets the locale variables for one test and puts the old ones back.
class SystemLocale {
public:
    explicit SystemLocale(const char* lang)
    {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            _saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("LANG", lang, 1);
    }
    ~SystemLocale()
    {
        for (const auto& [name, value] : _saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

private:
    static constexpr const char* Names[] = {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
    std::map<std::string, std::optional<std::string>> _saved;
};

// Texts a screen may show in every language: the table's texts that are the same in English
// and in `language` ("Pause", "SMG"), the game's name, and the caps of keys that carry the
// same letter, digit or F-number on every keyboard ("W", "F5").
std::set<std::string> SharedTexts(const std::string& language)
{
    std::set<std::string> shared {"Vostremar"};
    for (int key = 0; key < Engine::KeyCount; ++key)
        if (const auto cap = Engine::KeyCap(static_cast<Engine::Key>(key)))
            shared.insert(*cap);
    const Zelvorin::Localization* table = Zelvorin::LocalizationManager::Localization();
    EXPECT_NE(table, nullptr);
    if (!table)
        return shared;
    for (const auto& [key, element] : table->Elements) {
        const std::string* en = element.FindValue("en");
        const std::string* other = element.FindValue(language);
        if (en && other && *en == *other)
            shared.insert(*en);
    }
    return shared;
}

bool HasLetters(const std::string& text)
{
    for (const unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80)
            return true;
    return false;
}

using ScreenTexts = std::map<std::string, std::set<std::string>>;

// Opens each screen of the menu and the shop in turn and notes what it shows.
ScreenTexts VisitEveryScreen(GameFixture& game)
{
    ScreenTexts seen;
    auto look = [&](const char* screen) {
        game.Step(40); // faded in
        for (const std::string& text : game.VisibleTexts())
            seen[screen].insert(text);
    };
    auto press = [&](const char* button) {
        EXPECT_TRUE(game.Press(button)) << button;
        game.Step(40);
    };
    look("the start screen");
    press("SettingsButton");
    look("the settings window");
    press("ControlsButton");
    look("the controls window");
    press("CloseControlsButton");
    press("CloseButton");
    press("CreditsButton");
    look("the credits window");
    press("CloseButton");
    // The lists of past play come with the services, whose worker answers in its own time.
    game.Runtime().GetService<Engine::GameServices>()->WaitForIdle();
    game.Step(2);
    for (const char* list : {"LeaderboardsButton", "AchievementsButton", "HistoryButton", "ReplaysButton"}) {
        press(list);
        game.Runtime().GetService<Engine::GameServices>()->WaitForIdle();
        look(list);
        press("CloseButton");
    }
    press("PlayButton");
    look("the weapon screen");
    press("BackButton");
    press("UpgradesButton");
    EXPECT_TRUE(game.StepUntil([&] { return game.SceneIndex() == ShopScene; }, 120));
    look("the shop");
    press("BackButton");
    EXPECT_TRUE(game.StepUntil([&] { return game.SceneIndex() == MenuScene; }, 120));
    game.Step(2);
    press("PlayButton");
    press("StartButton");
    EXPECT_TRUE(game.StepUntil([&] { return game.SceneIndex() == GameScene; }, 120));
    look("the run's HUD");
    press("Pause");
    look("the pause screen");
    return seen;
}

ScreenTexts VisitEveryScreenIn(const char* lang)
{
    const SystemLocale locale(lang);
    GameFixture game;
    return VisitEveryScreen(game);
}

TEST(LocalizedGame, EveryMenuScreenIsInTheSystemsLanguageWithNoEnglishLeft)
{
    const ScreenTexts english = VisitEveryScreenIn("en_US.UTF-8");
    ASSERT_EQ(english.size(), 12u) << "every screen was reached";
    const struct {
        const char* Lang;
        const char* Language;
        const char* Play;
    } systems[] = {
        {"de_DE.UTF-8", "de", "Spielen"},
        {"ru_RU.UTF-8", "ru", "Играть"},
        {"fr_FR.UTF-8", "fr", "Jouer"},
        {"es_ES.UTF-8", "es", "Jugar"},
    };
    for (const auto& system : systems) {
        SCOPED_TRACE(system.Lang);
        const ScreenTexts shown = VisitEveryScreenIn(system.Lang);
        EXPECT_TRUE(shown.at("the start screen").contains(system.Play));
        const std::set<std::string> shared = SharedTexts(system.Language);
        for (const auto& [screen, texts] : shown) {
            std::string left;
            for (const std::string& text : texts)
                if (english.at(screen).contains(text) && HasLetters(text) && !shared.contains(text))
                    left += "\"" + text + "\" ";
            EXPECT_TRUE(left.empty()) << screen << " still shows English: " << left;
        }
    }
}

TEST(LocalizedGame, TheLanguageChosenInTheSettingsShowsAtOnceAndStaysChosen)
{
    const SystemLocale locale("en_GB.UTF-8");
    const VostremarTest::ScratchFolder folder;
    GameStart start;
    start.DataDir = folder.Path();
    {
        GameFixture game(start);
        game.Step(2);
        ASSERT_TRUE(game.Shows("Play"));
        ASSERT_TRUE(game.Press("SettingsButton"));
        game.Step(30);
        // System, English, Russian, German: three presses.
        for (int press = 0; press < 3; ++press) {
            ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("LanguageButton") != nullptr; }, 120));
            ASSERT_TRUE(game.Press("LanguageButton"));
            game.Step(2);
        }
        ASSERT_TRUE(game.StepUntil([&] { return game.FindButton("LanguageButton") != nullptr; }, 120));
        EXPECT_EQ(GameFixture::Label(*game.FindButton("LanguageButton")), "Deutsch");
        EXPECT_TRUE(game.Shows("Einstellungen")) << "the settings window is open again, in German";
        ASSERT_TRUE(game.Press("CloseButton"));
        game.Step(40);
        EXPECT_TRUE(game.Shows("Spielen"));
        EXPECT_FALSE(game.Shows("Play"));
    }
    // The same data folder, a fresh start: the choice was saved.
    GameFixture game(start);
    game.Step(2);
    EXPECT_TRUE(game.Shows("Spielen")) << "the choice outlives the game";
}

} // namespace
} // namespace VostremarTest
