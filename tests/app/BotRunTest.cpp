// Long bot runs of the game binary: the bot sees every kind of pick-up it can walk to, takes
// weapon crates, and answers the screens by what their buttons do, in any language.
#include "support/RunningGame.h"
#include "support/ScratchFolder.h"

#include "engine/input/InputBinding.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

// The last line the game printed (the run's summary), once it has ended by itself.
std::string Summary(VostremarTest::RunningGame& game)
{
    EXPECT_EQ(game.Wait(std::chrono::seconds(600)), 0) << "the run ends by itself: " << game.Output();
    const std::string& output = game.Output();
    const auto end = output.find_last_not_of('\n');
    const auto start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

int Figure(const std::string& summary, const std::string& name)
{
    std::smatch match;
    const std::regex pattern("\"" + name + "\":([0-9]+)");
    EXPECT_TRUE(std::regex_search(summary, match, pattern)) << name << " in " << summary;
    return match.empty() ? -1 : std::stoi(match[1]);
}

// Ten minutes of play, about three seconds of a machine's time.
TEST(BotRun, TenMinutesTakeEveryKindOfPickupAndChangeWeaponInEveryLanguage)
{
    const VostremarTest::ScratchFolder folder;
    std::string english;
    for (const char* lang : {"en_US.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(lang);
        VostremarTest::RunningGame game({"--headless", "--bot", "--seed", "1", "--seconds", "600", "--data-dir", (folder / lang).string()},
                                        {std::string("LANG=") + lang, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="});
        const std::string summary = Summary(game);
        for (const char* kind : {"gems", "coins", "medkits", "crates", "magnets", "dynamite", "clocks"})
            EXPECT_GE(Figure(summary, kind), 1) << kind << " taken: " << summary;
        EXPECT_GE(Figure(summary, "weapon_changes"), 1) << summary;
        EXPECT_GE(Figure(summary, "hud_messages"), Figure(summary, "crates")) << "every crate is announced";
        EXPECT_GE(Figure(summary, "level_ups"), 5) << summary;
        if (english.empty())
            english = summary;
        else
            EXPECT_EQ(summary, english) << "the bot plays the same in German";
    }
}

TEST(BotRun, ABotThatAcceptsTheOfferIsRevivedOnce)
{
    const VostremarTest::ScratchFolder folder;
    VostremarTest::RunningGame game({"--headless", "--bot", "--hold-fire", "--seconds", "300", "--data-dir", folder.Path().string()});
    const std::string summary = Summary(game);
    EXPECT_NE(summary.find("\"state\":\"LoseScreen\""), std::string::npos) << summary;
    EXPECT_EQ(Figure(summary, "revives"), 1) << summary;
}

// The bot plays with the player's controls: on a profile whose movement and fire were moved
// to other keys it plays the very run it plays on the default controls.
TEST(BotRun, OnAProfileWithMovedControlsTheBotPlaysTheSameRun)
{
    const VostremarTest::ScratchFolder folder;
    {
        std::filesystem::create_directories(folder / "moved");
        Engine::PreferenceStore profile(folder / "moved" / "profile.prefs");
        using Engine::InputBinding;
        profile.SetInt("BindFire0", InputBinding::Of(Engine::Key::Space).ToStored());
        profile.SetInt("BindMoveUp0", InputBinding::Of(Engine::Key::I).ToStored());
        profile.SetInt("BindMoveLeft0", InputBinding::Of(Engine::MouseButton::Right).ToStored());
        ASSERT_TRUE(profile.Flush());
    }
    std::string summaries[2];
    const char* folders[2] = {"default", "moved"};
    for (int i = 0; i < 2; ++i) {
        VostremarTest::RunningGame game({"--headless", "--bot", "--seed", "4", "--seconds", "90", "--data-dir", (folder / folders[i]).string()});
        summaries[i] = Summary(game);
    }
    EXPECT_GT(Figure(summaries[1], "shots"), 0) << summaries[1];
    EXPECT_EQ(summaries[1], summaries[0]);
}

} // namespace
