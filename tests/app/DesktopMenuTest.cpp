// The start screen on the desktop: a way out that asks first, and a project link that says
// when no browser can open it. Played through the menu the binary builds.
#include "support/GameFixture.h"

#include "app/EngineServices.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Platform.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace VostremarTest {
namespace {

// Drives the start screen by pressing named buttons and stepping frames until the expected result
// shows. The results are read from the buttons the fixture finds, the platform's quit flag and the
// texts on screen. The link test also controls the process environment: it puts its own folder on
// PATH before the game is built, so the opener found there is the one the test wrote, or none.
bool Clickable(const GameFixture& game, const char* button) { return game.FindButton(button) != nullptr; }

// A quit is a recorded request, so a test can press the button, go on running and still read the
// answer.
bool QuitAsked(GameFixture& game) { return game.Game().Services().GetPlatform().QuitRequested(); }

void Escape(GameFixture& game)
{
    game.Input().Tap(Engine::Key::Escape);
    game.Step(40); // the answer fades in or out
}

TEST(DesktopMenu, QuitAsksFirstAndTheBackKeyOnTheStartScreenAsksToo)
{
    GameFixture game;
    game.Step(2);
    ASSERT_TRUE(Clickable(game, "QuitButton"));
    ASSERT_TRUE(game.Press("QuitButton"));
    ASSERT_TRUE(game.StepUntil([&] { return Clickable(game, "StayButton"); }, 120)) << "Quit asks first";
    ASSERT_TRUE(game.Press("StayButton"));
    EXPECT_TRUE(game.StepUntil([&] { return !Clickable(game, "StayButton"); }, 120));
    EXPECT_FALSE(QuitAsked(game)) << "staying keeps the game running";

    // The back key over the settings window closes the window, and only that.
    ASSERT_TRUE(game.Press("SettingsButton"));
    // The window gets these frames to open first, so the back key meets the settings and not the
    // bare start screen.
    game.Step(40);
    Escape(game);
    EXPECT_FALSE(Clickable(game, "StayButton")) << "the back key closed the settings, it did not ask to quit";
    ASSERT_TRUE(game.StepUntil([&] { return !Clickable(game, "CloseButton"); }, 240)) << "the settings are gone";
    game.Step(60); // faded out

    Escape(game);
    ASSERT_TRUE(Clickable(game, "QuitNowButton")) << "the back key on the start screen asks before quitting";
    ASSERT_TRUE(game.Press("QuitNowButton"));
    EXPECT_TRUE(QuitAsked(game));
}

TEST(DesktopMenu, APhoneHasNoQuitButtonAndItsBackKeyDoesNotAsk)
{
    GameStart start;
    // Set before the fixture is built, because the game is built from this start record.
    start.Mobile = true;
    GameFixture game(start);
    game.Step(2);
    EXPECT_FALSE(Clickable(game, "QuitButton"));
    Escape(game);
    EXPECT_FALSE(Clickable(game, "QuitNowButton"));
}

// PATH for one test, put back afterwards.
class SearchPath {
public:
    explicit SearchPath(const std::filesystem::path& folder)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("PATH"))
            _saved = old;
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~SearchPath()
    {
        // An unset PATH is removed again rather than left as an empty string.
        if (_saved)
            ::setenv("PATH", _saved->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    // A copy would restore PATH a second time, perhaps over a later change.
    SearchPath(const SearchPath&) = delete;
    SearchPath& operator=(const SearchPath&) = delete;

private:
    std::optional<std::string> _saved;
};

// Both words must stand in the same text, so an address shown by itself does not count.
bool ShowsUnopenedLink(const GameFixture& game)
{
    for (const std::string& text : game.VisibleTexts())
        if (text.find("https://") != std::string::npos && text.find("browser") != std::string::npos)
            return true;
    return false;
}

TEST(DesktopMenu, AProjectLinkNoBrowserCanOpenSaysSoAndLeavesNoProcessBehind)
{
    const VostremarTest::ScratchFolder bin;
    const struct {
        const char* What;
        const char* Opener; // the xdg-open on the path, or none
    } machines[] = {
        {"an opener that finds no browser", "#!/bin/sh\nexit 3\n"},
        {"no opener at all", nullptr},
    };
    for (const auto& machine : machines) {
        SCOPED_TRACE(machine.What);
        // Clears the script of the previous case, which the case without an opener would otherwise
        // still find. With no file there, remove just returns false.
        std::filesystem::remove(bin / "xdg-open");
        if (machine.Opener) {
            VostremarTest::WriteTextFile(bin / "xdg-open", machine.Opener);
            // The owner's execute bit is what lets the script run as a program.
            std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        }
        // Declared before the game, so it is destroyed after it and PATH stays replaced for the
        // game's whole life.
        const SearchPath path(bin.Path());
        GameStart start;
        start.DataDir = bin.Path() / "data";
        // In English, whatever the machine's language.
        std::filesystem::create_directories(start.DataDir);
        // Written before the game starts, since ShowsUnopenedLink searches for an English word.
        VostremarTest::WriteTextFile(start.DataDir / "profile.prefs", "# Vostremar preferences. Keys are percent-encoded.\n"
                                                                   "vostremar-preferences 1\nint Language = 1\n");
        GameFixture game(start);
        Engine::LinkOpener& links = game.Game().Services().GetPlatform().Links();
        game.Step(2);
        ASSERT_TRUE(game.Press("CreditsButton"));
        game.Step(40);
        ASSERT_TRUE(game.Press("ProjectPageButton"));
        EXPECT_TRUE(game.StepUntil([&] { return ShowsUnopenedLink(game); }, 600)) << "the player is told, with the address";
        // The opener is a separate process that ends in its own time, so its count is polled over
        // frames.
        EXPECT_TRUE(game.StepUntil([&] { return links.Running() == 0; }, 600)) << "the opener is reaped";
    }
}

} // namespace
} // namespace VostremarTest
