// Every screen of the game used without a pointer, through the menus the binary builds: one
// walk from the start screen through the settings (with their gameplay and controls windows),
// the credits, the quit question, the records, the shop,
// the weapon choice, a run's pause, level-up choice, offer and lose screen, made once with the
// keyboard and once with a gamepad's buttons. The walk reads the focus as the player reads its
// ring, to know when the wanted widget is reached.
#include "support/GameFixture.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputTypes.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/BaseUpgrade.h"
#include "game/core/ControlBindings.h"
#include "game/core/GameData.h"
#include "game/core/GameUpgrades.h"
#include "game/core/PlayerComponents.h"
#include "game/core/SceneIndex.h"
#include "game/menus/MenuWindows.h"
#include "game/session/LoseScreen.h"
#include "game/session/PauseScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

// The values index the tables in TapKey and TapPad, so a new word or a changed order here must be
// repeated in both: Ok is 4 and picks Key::Enter there, and GamepadButton::A.
enum class Nav { Up, Down, Left, Right, Ok, Back, Pause };

// How one kind of device says each of the walk's words, and how it answers the controls
// window's call for a new binding (in the first column of its own device).
struct Device {
    // Goes into the failure trace, so a failed step says which device was walking.
    const char* Name;
    std::function<void(Engine::ScriptedInputSource&, Nav)> Tap;
    // Column of the bindings table that belongs to this device, counted across both devices. Its
    // number is the end of the cell's widget name: 0 for the keyboard, SlotsPerDevice for the
    // gamepad, whose columns follow.
    int BindingColumn;
    // Must send an input that the cell does not show already, since the walk takes a changed label
    // as proof of the binding.
    std::function<void(Engine::ScriptedInputSource&)> PressToBind;
};

void TapKey(Engine::ScriptedInputSource& input, Nav nav)
{
    using Engine::Key;
    // In the order of Nav. Escape stands twice because Back and Pause are one key on the keyboard;
    // on the gamepad they are B and Start.
    static constexpr Key keys[] = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::Escape, Key::Escape};
    input.Tap(keys[static_cast<int>(nav)]);
}

void TapPad(Engine::ScriptedInputSource& input, Nav nav)
{
    using Engine::GamepadButton;
    // In the order of Nav, one button for each of its seven words.
    static constexpr GamepadButton buttons[] = {GamepadButton::DPadUp,   GamepadButton::DPadDown, GamepadButton::DPadLeft,
                                                GamepadButton::DPadRight, GamepadButton::A,       GamepadButton::B,
                                                GamepadButton::Start};
    input.TapPad(buttons[static_cast<int>(nav)]);
}

// The player at the keys: presses, and reads where the focus ring is.
struct Walker {
    // Both members are references: the game and the device must outlive the walker.
    GameFixture& Game;
    const Device& With;

    // Sends the press and then steps the game, so that the focus read right after a Tap already
    // reflects it.
    void Tap(Nav nav)
    {
        With.Tap(Game.Input(), nav);
        Game.Step();
    }
    // Name of the widget under the visible ring, or an empty string. A focus whose ring is hidden
    // counts as none, which is how the walk can tell that a run shows no ring.
    [[nodiscard]] std::string Focused() const
    {
        const Engine::Selectable* focused = Game.Ui().FocusVisible() ? Game.Ui().Focused() : nullptr;
        return focused ? focused->Name : std::string();
    }
    // Name of the canvas that owns the focused widget, empty without a visible ring. Widget names
    // alone are not enough, because several windows have a CloseButton.
    [[nodiscard]] std::string FocusedScreen() const
    {
        const Engine::Selectable* focused = Game.Ui().FocusVisible() ? Game.Ui().Focused() : nullptr;
        const Engine::Canvas* canvas = focused ? focused->OwnerCanvas() : nullptr;
        return canvas ? canvas->Name : std::string();
    }
    // Waits (screens fade on real time) until the ring is on `widget` of `screen`.
    testing::AssertionResult ArrivesAt(const std::string& screen, const std::string& widget, int frames = 300)
    {
        // Screen and widget must match in the same frame; a ring still on the old screen's button
        // of the same name does not count.
        if (Game.StepUntil([&] { return FocusedScreen() == screen && Focused() == widget; }, frames))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the focus is on " << FocusedScreen() << "/" << Focused() << ", not "
                                           << screen << "/" << widget;
    }
    // Presses `nav` until the ring reaches `widget`.
    testing::AssertionResult MoveTo(const std::string& widget, Nav nav, int presses = 12)
    {
        // The focus is read before each press, so a ring already on the widget costs no press. The
        // limit ends the loop when the ring sticks or goes round without meeting the widget. Only
        // the widget's name is compared, so the walk first makes sure of the screen with
        // ArrivesAt.
        for (int i = 0; i < presses && Focused() != widget; ++i)
            Tap(nav);
        if (Focused() == widget)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << widget << " not reached; the focus stopped on " << Focused();
    }
};

// Sums the levels over all upgrades, so a caller can see that one was taken without knowing which
// one the card offered. The result of Find is used unchecked: call it only where GameUpgrades
// exists, as during a run.
int SessionLevels(GameFixture& game)
{
    int sum = 0;
    for (const BaseUpgrade* upgrade : game.Find<GameUpgrades>()->AllUpgrades)
        sum += upgrade->SessionLevel;
    return sum;
}

// One leg of the walk. Play stops at its first failed check and returns that failure, or success
// at its end.
struct Step {
    const char* Name;
    std::function<testing::AssertionResult(Walker&)> Play;
};

// Returns the failed result from the enclosing function, so it fits only in functions that return
// an AssertionResult. The do/while makes it a single statement that takes a semicolon, and keeps
// `result` local to each use.
#define WALK_EXPECT(condition)                                                                                      \
    do {                                                                                                            \
        if (const testing::AssertionResult result = (condition); !result)                                           \
            return result;                                                                                          \
    } while (false)
// The message is pasted after a `<<`, so it may itself be a chain, such as "the cell still shows "
// << bound. It is evaluated only when the condition fails.
#define WALK_CHECK(condition, message)                                                                              \
    do {                                                                                                            \
        if (!(condition))                                                                                           \
            return testing::AssertionFailure() << message;                                                          \
    } while (false)

// The steps are one chain: each starts with the ring where the step before left it, so they can't
// be reordered, and a step's last check is the next one's precondition. The settings step, for
// example, ends on MusicToggle, and the next goes Down from there. The list is built once and
// serves both devices, so what differs between them comes in through the Walker.
const std::vector<Step>& Walk()
{
    static const std::vector<Step> steps = {
        {"the first press shows the ring on Play, pressing nothing",
         [](Walker& w) {
             w.Game.Step(5);
             // With no ring shown yet, the first press only brings it up on PlayButton. The budget
             // of one frame below, instead of 300, demands that it happens at once.
             w.Tap(Nav::Down);
             WALK_CHECK(w.Game.SceneIndex() == MenuScene, "still on the start screen");
             return w.ArrivesAt("StartScreen", "PlayButton", 1);
         }},
        {"the settings open on their first slider, which left and right move, and a switch flips",
         [](Walker& w) {
             WALK_EXPECT(w.MoveTo("SettingsButton", Nav::Down));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("SettingsWindow", "MasterVolumeSlider"));
             // The cast gives null both for no focus and for a widget of another kind, hence the
             // check before the value is read.
             auto* volume = dynamic_cast<Engine::Slider*>(w.Game.Ui().Focused());
             WALK_CHECK(volume != nullptr, "the focus is not on a slider");
             const float loud = volume->Value();
             w.Tap(Nav::Left);
             WALK_CHECK(volume->Value() < loud, "left did not lower the volume");
             WALK_CHECK(w.Focused() == "MasterVolumeSlider", "left along the bar moved the focus");
             w.Tap(Nav::Right);
             // The comparison is exact, so a step down and a step up have to cancel out
             // completely.
             WALK_CHECK(volume->Value() == loud, "right did not raise it back");
             WALK_EXPECT(w.MoveTo("MusicToggle", Nav::Down));
             // A copy taken before the switch is pressed. The second press puts the setting back
             // as it was found, so the later steps run with the same music setting.
             const bool music = GameData::Instance->MusicEnabled;
             w.Tap(Nav::Ok);
             w.Game.Step();
             WALK_CHECK(GameData::Instance->MusicEnabled != music, "the music switch did not flip");
             w.Tap(Nav::Ok);
             w.Game.Step();
             WALK_CHECK(GameData::Instance->MusicEnabled == music, "the music switch did not flip back");
             return testing::AssertionSuccess();
         }},
        {"the gameplay window opens from the settings and its Close returns to their button",
         [](Walker& w) {
             WALK_EXPECT(w.MoveTo("ControlsButton", Nav::Down)); // the middle of the row along the foot
             WALK_EXPECT(w.MoveTo("GameplayButton", Nav::Left));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("GameplayWindow", "ChooseUpgradesToggle"));
             WALK_EXPECT(w.MoveTo("CloseButton", Nav::Down));
             w.Tap(Nav::Ok);
             return w.ArrivesAt("SettingsWindow", "GameplayButton");
         }},
        {"the controls open from the settings: a control is rebound by its own device and reset",
         [](Walker& w) {
             WALK_EXPECT(w.MoveTo("ControlsButton", Nav::Right));
             w.Tap(Nav::Ok);
             // Cells are named by the action, then "Binding", then the column, so column 0 of this
             // row is where the window is expected to open.
             const std::string row = std::string(ControlBindings::Name(ControlAction::MoveUp)) + "Binding";
             WALK_EXPECT(w.ArrivesAt("ControlsWindow", row + "0"));
             const std::string cell = row + std::to_string(w.With.BindingColumn);
             // For the keyboard the cell is column 0, where the ring already is, and nothing is
             // pressed. The gamepad goes right to its own first column.
             WALK_EXPECT(w.MoveTo(cell, Nav::Right));
             // Finds the button afresh at each call rather than keeping a pointer across the
             // rebinding, and answers "(gone)" when there is none.
             const auto label = [&] {
                 const Engine::Button* button = w.Game.FindButton(cell);
                 return button ? GameFixture::Label(*button) : std::string("(gone)");
             };
             const std::string bound = label();
             w.Tap(Nav::Ok); // the cell waits for a press
             w.Game.Step(2);
             // Sent straight to the input, as it is a raw key or button and not one of the walk's
             // words. The steps before it let the cell begin to wait; those after it let the new
             // binding reach the label.
             w.With.PressToBind(w.Game.Input());
             w.Game.Step(2);
             WALK_CHECK(label() != bound, "the press was not bound; the cell still shows " << bound);
             WALK_CHECK(w.Focused() == cell, "binding moved the focus to " << w.Focused());
             // Down from the table may end on either button of the bottom row, depending on the
             // column it started from, so the loop accepts both.
             for (int i = 0; i < 10 && w.Focused() != "ResetControlsButton" && w.Focused() != "CloseControlsButton"; ++i)
                 w.Tap(Nav::Down);
             // No press if the ring is already on the reset button, otherwise at most two to the
             // left.
             WALK_EXPECT(w.MoveTo("ResetControlsButton", Nav::Left, 2));
             w.Tap(Nav::Ok);
             WALK_CHECK(label() == bound, "reset did not bring back " << bound << "; the cell shows " << label());
             WALK_EXPECT(w.MoveTo("CloseControlsButton", Nav::Right));
             w.Tap(Nav::Ok);
             return w.ArrivesAt("SettingsWindow", "ControlsButton");
         }},
        {"back closes the settings and the ring returns to their button",
         [](Walker& w) {
             w.Tap(Nav::Back);
             WALK_EXPECT(w.ArrivesAt("StartScreen", "SettingsButton"));
             // Over a window the settings opened, the key closes the settings with it.
             w.Tap(Nav::Ok);
             // Opened again, the settings start on the slider, not on the button that was last
             // used in them.
             WALK_EXPECT(w.ArrivesAt("SettingsWindow", "MasterVolumeSlider"));
             WALK_EXPECT(w.MoveTo("ControlsButton", Nav::Down));
             WALK_EXPECT(w.MoveTo("GameplayButton", Nav::Left));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("GameplayWindow", "ChooseUpgradesToggle"));
             w.Tap(Nav::Back);
             return w.ArrivesAt("StartScreen", "SettingsButton");
         }},
        {"the credits open on Close, which closes them",
         [](Walker& w) {
             WALK_EXPECT(w.MoveTo("CreditsButton", Nav::Down));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("MusicCreditsWindow", "CloseButton"));
             WALK_EXPECT(w.MoveTo("ProjectPageButton", Nav::Left));
             WALK_EXPECT(w.MoveTo("CloseButton", Nav::Right));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("StartScreen", "CreditsButton"));
             // The start screen answers the back key once no window is left over it.
             auto* credits = w.Game.Find<MusicCreditsWindow>();
             // The ring can be back on CreditsButton while the window is still fading, so its
             // arrival is not enough: the next step begins with Back, which must reach the start
             // screen.
             WALK_CHECK(w.Game.StepUntil([&] { return !credits->IsVisible(); }, 300), "the credits stay");
             return testing::AssertionSuccess();
         }},
        {"back on the start screen asks before quitting, starting on Stay",
         [](Walker& w) {
             w.Tap(Nav::Back);
             WALK_EXPECT(w.ArrivesAt("QuitWindow", "StayButton"));
             // The quit button is only reached, never pressed; the answer given is Stay, and the
             // platform's flag is then checked to be unset.
             WALK_EXPECT(w.MoveTo("QuitNowButton", Nav::Left));
             WALK_EXPECT(w.MoveTo("StayButton", Nav::Right));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("StartScreen", "CreditsButton"));
             WALK_CHECK(!w.Game.Game().Services().GetPlatform().QuitRequested(), "staying quit the game");
             return testing::AssertionSuccess();
         }},
        {"the leaderboards, the achievements and the run history open by keys and back closes them",
         [](Walker& w) {
             // The services' buttons come once the local services are up; a menu frame is far
             // quicker than the services' worker opening its database, so each frame waits for it.
             WALK_CHECK(w.Game.StepUntil(
                            [&] {
                                w.Game.Runtime().GetService<Engine::GameServices>()->WaitForIdle();
                                return w.Game.FindButton("HistoryButton") != nullptr;
                            },
                            600),
                        "no services' buttons");
             w.Game.Step(); // laid out where a player sees them
             struct View {
                 const char* Button;
                 const char* Screen;
                 Nav Way; // from the button before
             };
             // The order matters, as each Way starts at the button before it: Up from
             // CreditsButton, then Right, then Down.
             for (const View& view : {View {"LeaderboardsButton", "LeaderboardsView", Nav::Up},
                                      View {"AchievementsButton", "AchievementsView", Nav::Right},
                                      View {"HistoryButton", "HistoryWindow", Nav::Down}}) {
                 const std::string button = view.Button, screen = view.Screen;
                 WALK_EXPECT(w.MoveTo(button, view.Way));
                 w.Tap(Nav::Ok);
                 WALK_EXPECT(w.ArrivesAt(screen, "CloseButton"));
                 w.Tap(Nav::Back);
                 WALK_EXPECT(w.ArrivesAt("StartScreen", button));
                 w.Game.Step(60); // faded out: the start screen answers the back key again
             }
             return testing::AssertionSuccess();
         }},
        {"the shop opens on its list, buys a level and back leaves it",
         [](Walker& w) {
             // Money is set directly so that the purchase does not depend on earnings.
             GameData::Instance->Money = 100000;
             WALK_EXPECT(w.MoveTo("UpgradesButton", Nav::Up));
             w.Tap(Nav::Ok);
             WALK_CHECK(w.Game.StepUntil([&] { return w.Game.SceneIndex() == ShopScene; }, 600), "no shop");
             WALK_EXPECT(w.ArrivesAt("UpgradeModifiersScreen", "UpgradeCard"));
             w.Tap(Nav::Down);
             // The cards share one name, so this shows that the ring is still in the list, not
             // which card it is on.
             WALK_CHECK(w.Focused() == "UpgradeCard", "the next card is below");
             // One press only: the buy button has to be directly to the right of the list.
             WALK_EXPECT(w.MoveTo("BuyButton", Nav::Right, 1));
             const int money = GameData::Instance->Money;
             w.Tap(Nav::Ok);
             w.Game.Step();
             WALK_CHECK(GameData::Instance->Money < money, "nothing was bought");
             w.Tap(Nav::Back);
             WALK_CHECK(w.Game.StepUntil([&] { return w.Game.SceneIndex() == MenuScene; }, 600), "still in the shop");
             // Coming back from the shop, the ring is on PlayButton and not on UpgradesButton; the
             // next step's first Ok relies on that.
             return w.ArrivesAt("StartScreen", "PlayButton");
         }},
        {"Play opens the weapon choice on Start, which starts the run",
         [](Walker& w) {
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("SelectWeaponScreen", "StartButton"));
             WALK_EXPECT(w.MoveTo("BackButton", Nav::Down));
             // Leaves by the back key although the ring is on BackButton. The next Ok must then
             // open the screen on StartButton again.
             w.Tap(Nav::Back);
             WALK_EXPECT(w.ArrivesAt("StartScreen", "PlayButton"));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("SelectWeaponScreen", "StartButton"));
             w.Tap(Nav::Ok);
             WALK_CHECK(w.Game.StepUntil([&] { return w.Game.SceneIndex() == GameScene; }, 600), "no run");
             w.Game.Step(30);
             WALK_CHECK(w.Focused().empty(), "no ring during the run (its pause button is out of reach)");
             return testing::AssertionSuccess();
         }},
        {"the pause screen opens on Resume; Resume and back both resume",
         [](Walker& w) {
             auto* pause = w.Game.Find<PauseScreen>();
             // Two rounds: the first resumes with Ok on the Resume button, the second with the
             // back key. Waiting until the screen is hidden keeps the second round's Pause from
             // landing on a screen that is still closing.
             for (const Nav resume : {Nav::Ok, Nav::Back}) {
                 w.Tap(Nav::Pause);
                 WALK_EXPECT(w.ArrivesAt("PauseScreen", "Resume"));
                 WALK_EXPECT(w.MoveTo("Finish", Nav::Down));
                 WALK_EXPECT(w.MoveTo("Resume", Nav::Up));
                 w.Tap(resume);
                 WALK_CHECK(w.Game.StepUntil([&] { return !pause->IsVisible(); }, 300), "the pause screen stays");
             }
             // A hidden pause screen does not prove that time runs again, so the time scale is
             // awaited on its own.
             WALK_CHECK(w.Game.StepUntil([&] { return w.Game.Runtime().GetTime().TimeScale() > 0.5f; }, 300),
                        "the run did not go on");
             return testing::AssertionSuccess();
         }},
        {"a level-up choice is picked and taken by keys",
         [](Walker& w) {
             // Set directly, since the walk only passed over ChooseUpgradesToggle in the gameplay
             // window without pressing it.
             GameData::Instance->Gameplay.ChooseUpgrades = true;
             Experience& experience = w.Game.OfPlayer<Experience>();
             experience.Current = experience.Max;
             // Read before the game steps again, so it is the count from before the level-up.
             const int levels = SessionLevels(w.Game);
             WALK_EXPECT(w.ArrivesAt("SelectUpgradeScreen", "Card0"));
             WALK_EXPECT(w.MoveTo("Card2", Nav::Right));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.MoveTo("Apply", Nav::Down));
             w.Tap(Nav::Ok);
             // Ok on the card only picks it; Apply takes it. The sum must be exactly one higher,
             // so an upgrade applied twice would fail here too.
             WALK_CHECK(w.Game.StepUntil([&] { return SessionLevels(w.Game) == levels + 1; }, 120), "nothing taken");
             return testing::AssertionSuccess();
         }},
        {"the offer after a death opens on Continue; No thanks leads to the lose screen on Play again",
         [](Walker& w) {
             w.Game.Step(60);
             // Only the health is emptied; the death and the offer that follows are left to the
             // game as it steps.
             w.Game.OfPlayer<Health>().Current = 0.0f;
             WALK_EXPECT(w.ArrivesAt("OneMoreAttemptScreen", "Continue", 600));
             WALK_EXPECT(w.MoveTo("Exit", Nav::Down));
             w.Tap(Nav::Ok);
             WALK_EXPECT(w.ArrivesAt("LoseScreen", "PlayAgain", 900));
             WALK_EXPECT(w.MoveTo("Upgrades", Nav::Right));
             // From Upgrades the ring goes left until it meets MainMenu, so both side buttons of
             // the lose screen are reached.
             WALK_EXPECT(w.MoveTo("MainMenu", Nav::Left));
             w.Tap(Nav::Ok);
             WALK_CHECK(w.Game.StepUntil([&] { return w.Game.SceneIndex() == MenuScene; }, 600), "no way back");
             return w.ArrivesAt("StartScreen", "PlayButton");
         }},
    };
    return steps;
}

TEST(MenuNavigation, EveryScreenIsReachableAndPressableByKeysAndByGamepadButtons)
{
    const Device devices[] = {
        {"keyboard", TapKey, 0, [](Engine::ScriptedInputSource& input) { input.Tap(Engine::Key::K); }},
        {"gamepad", TapPad, Engine::ActionMap::SlotsPerDevice,
         [](Engine::ScriptedInputSource& input) { input.TapPad(Engine::GamepadButton::Y); }},
    };
    for (const Device& device : devices) {
        SCOPED_TRACE(device.Name);
        // Each device walks through a game of its own, which is destroyed before the next one is
        // built. The walker refers to it and so is declared after it.
        GameFixture game;
        Walker walker {game, device};
        for (const Step& step : Walk()) {
            SCOPED_TRACE(step.Name);
            const testing::AssertionResult result = step.Play(walker);
            // An EXPECT rather than an ASSERT, and the break leaves only the inner loop: when the
            // keyboard's walk fails, the gamepad's is still made.
            EXPECT_TRUE(result);
            if (!result)
                break; // every later step starts where this one should have ended
        }
    }
}

} // namespace
} // namespace VostremarTest
