// The desktop settings as a player meets them in the game the binary builds: every control of
// the settings window changes the profile at once and on disk, a fresh start reads it back,
// and the volumes reach what the audio device plays.
#include "support/GameFixture.h"
#include "support/ScratchFolder.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicPlaylist.h"
#include "game/core/GameData.h"
#include "game/core/SoundManager.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/SettingCaptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace VostremarTest {
namespace {

using namespace Zelvorin::Vostremar;

// Works the settings window with pointer events at screen points and follows each choice to the
// places it must reach: the GameData in memory, the profile file, the words beside the control
// and, for volumes, the audio device. Both tests play a first game in an inner scope and then
// start a second on the same data folder, so the first is destroyed before the second reads what
// it left. The window returned here belongs to its game and must not be used after it.
SettingsWindow& OpenSettings(GameFixture& game)
{
    game.Step(2);
    EXPECT_TRUE(game.Press("SettingsButton"));
    game.Step(30);
    SettingsWindow* window = game.Find<SettingsWindow>();
    EXPECT_TRUE(window && window->IsVisible());
    return *window;
}

// The fraction runs from 0 to 1 on each axis of the widget's rectangle. With a minimum of (100,
// 40) and a size of (200, 20), the fraction (0.2, 0.5) gives the canvas point (140, 50), which the
// canvas then converts to screen coordinates.
glm::vec2 ScreenPoint(const Engine::Widget& widget, glm::vec2 fraction)
{
    const Engine::UiRect rect = widget.CanvasRect();
    return widget.OwnerCanvas()->CanvasToScreen(rect.Min() + rect.Size * fraction);
}

// A player's drag: press on the bar, move along it to the fraction, a few frames, let go.
void DragTo(GameFixture& game, const Engine::Slider& slider, float fraction)
{
    Engine::UiContext& ui = game.Ui();
    ui.PointerDown(Engine::UiContext::MousePointerId, ScreenPoint(slider, {0.5f, 0.5f}));
    game.Step();
    ui.PointerMove(Engine::UiContext::MousePointerId, ScreenPoint(slider, {fraction, 0.5f}));
    game.Step(2);
    // Let go where the last move ended, so the release brings no new position.
    ui.PointerUp(Engine::UiContext::MousePointerId, ScreenPoint(slider, {fraction, 0.5f}));
    game.Step();
}

// A click on a switch through the UI's hit test; false when it reached none.
bool Tap(GameFixture& game, const Engine::Toggle& toggle)
{
    const glm::vec2 point = ScreenPoint(toggle, {0.5f, 0.5f});
    game.Ui().PointerDown(Engine::UiContext::MousePointerId, point);
    // Press and release share one point with no frame between them, and the release reports
    // whether a click came of it.
    const bool clicked = game.Ui().PointerUp(Engine::UiContext::MousePointerId, point);
    game.Step();
    return clicked;
}

// The words beside a control, in the row that holds it.
std::string StateOf(const Engine::Widget& control)
{
    const Engine::Widget* state = control.Parent()->FindChild("State");
    // The cast turns both a missing child and one that is not a text into null, so either shows up
    // as "<no state>" in the failed comparison.
    const auto* text = dynamic_cast<const Engine::Text*>(state);
    return text ? text->Value : std::string("<no state>");
}

// Opens a new store on each call, so the value comes from the file and not from the running game's
// memory. The fallback of -1 matches no percentage and no switch value.
int OnDisk(const GameFixture& game, const char* key) { return Engine::PreferenceStore(game.DataDir() / "profile.prefs").GetInt(key, -1); }

Engine::AudioSourceId MusicSource()
{
    const MusicManager* music = MusicManager::Instance;
    EXPECT_TRUE(music && music->CurrentPlaylist() && music->CurrentPlaylist()->AudioSource);
    // A failed EXPECT does not end the function, so the manager and its playlist are tested again
    // before use.
    return music && music->CurrentPlaylist() ? music->CurrentPlaylist()->AudioSource->Id() : Engine::AudioSourceId {};
}

TEST(DesktopSettings, VolumesDraggedInTheWindowReachTheAudioAndOutliveARestart)
{
    const ScratchFolder folder;
    GameStart start;
    start.DataDir = folder.Path();
    {
        GameFixture game(start);
        SettingsWindow& window = OpenSettings(game);
        EXPECT_EQ(StateOf(*window.MasterVolumeSlider), "100%") << "a first start plays at full volume";
        // Three different targets, so a slider wired to another's setting would be noticed.
        DragTo(game, *window.MasterVolumeSlider, 0.5f);
        DragTo(game, *window.MusicVolumeSlider, 0.2f);
        DragTo(game, *window.EffectsVolumeSlider, 0.8f);
        game.Step();

        // A reference to the game's live settings, so later checks see the current values.
        const DeviceSettings& chosen = game.Find<GameData>()->Device;
        // A drag may land one percent off. The checks below therefore compare with the value
        // really chosen, not with the target.
        EXPECT_NEAR(chosen.MasterVolume, 50, 1);
        EXPECT_NEAR(chosen.MusicVolume, 20, 1);
        EXPECT_NEAR(chosen.EffectsVolume, 80, 1);
        EXPECT_EQ(StateOf(*window.MasterVolumeSlider), SettingCaptions::PercentText(chosen.MasterVolume));
        EXPECT_EQ(OnDisk(game, "MasterVolume"), chosen.MasterVolume) << "written when the slider is let go";
        EXPECT_EQ(OnDisk(game, "MusicVolume"), chosen.MusicVolume);
        EXPECT_EQ(OnDisk(game, "EffectsVolume"), chosen.EffectsVolume);

        const Engine::AudioDevice& audio = game.Game().Services().Audio();
        const float master = chosen.MasterVolume / 100.0f;
        EXPECT_FLOAT_EQ(audio.MasterVolume(), master);
        const Engine::AudioSourceId music = MusicSource();
        // The source's own volume, the music volume and the master volume multiply. With a source
        // volume of 1, music at 20 and master at 50, the gain is 1 * 0.2 * 0.5 = 0.1.
        EXPECT_NEAR(audio.OutputGain(music), audio.Volume(music) * chosen.MusicVolume / 100.0f * master, 1e-5f);
        const SoundManager* sounds = game.Find<SoundManager>();
        ASSERT_TRUE(sounds && !sounds->Pool().empty());
        // No source volume enters here, so the pooled source itself must be at full volume:
        // effects at 80 and master at 50 give 0.8 * 0.5 = 0.4.
        EXPECT_NEAR(audio.OutputGain(sounds->Pool().front()->Id()), chosen.EffectsVolume / 100.0f * master, 1e-5f)
            << "every effect source plays through the effects volume";

        // The music switch stays a mute over its volume.
        ASSERT_TRUE(Tap(game, *window.MusicToggle));
        game.Step(2);
        EXPECT_EQ(StateOf(*window.MusicToggle), SettingCaptions::SwitchText(false));
        // The source is looked up again, so the check follows whichever playlist is current after
        // the switch.
        EXPECT_EQ(audio.OutputGain(MusicSource()), 0.0f);
        // The bus keeps its volume while the output is silent, so switching the music on again can
        // return to the chosen level.
        EXPECT_NEAR(audio.BusVolume(Engine::AudioBus::Music), chosen.MusicVolume / 100.0f, 1e-6f);
    }
    GameFixture game(start);
    game.Step(2);
    const DeviceSettings& loaded = game.Find<GameData>()->Device;
    EXPECT_NEAR(loaded.MasterVolume, 50, 1);
    const Engine::AudioDevice& audio = game.Game().Services().Audio();
    // Checked before the settings window is opened, so the start alone must have set the mixer.
    EXPECT_FLOAT_EQ(audio.MasterVolume(), loaded.MasterVolume / 100.0f) << "the mixer takes the profile at start";
    EXPECT_FLOAT_EQ(audio.BusVolume(Engine::AudioBus::Effects), loaded.EffectsVolume / 100.0f);
    SettingsWindow& window = OpenSettings(game);
    // The slider holds a float and the profile a whole percentage, hence the rounding.
    EXPECT_EQ(std::lround(window.MusicVolumeSlider->Value()), loaded.MusicVolume);
    EXPECT_FALSE(window.MusicToggle->IsOn());
}

TEST(DesktopSettings, EverySwitchSaysOnOrOffAndItsChoiceIsOnDiskAndOutlivesARestart)
{
    struct Case {
        // A pointer to a member, not to a toggle, so the same table serves the window of the first
        // game and that of the second.
        Engine::Toggle* SettingsWindow::*Toggle;
        const char* Key;
        bool Default;
        bool (*Read)(const GameData&);
    };
    const Case cases[] = {
        {&SettingsWindow::MusicToggle, "MusicEnabled", true, [](const GameData& p) { return p.MusicEnabled; }},
        {&SettingsWindow::SoundsToggle, "SoundsEnabled", true, [](const GameData& p) { return p.SoundsEnabled; }},
        {&SettingsWindow::ShadowsToggle, "ShadowsEnabled", true, [](const GameData& p) { return p.ShadowsEnabled; }},
        {&SettingsWindow::FullscreenToggle, "Fullscreen", false, [](const GameData& p) { return p.Device.Fullscreen; }},
        {&SettingsWindow::VerticalSyncToggle, "VerticalSync", true, [](const GameData& p) { return p.Device.VerticalSync; }},
        {&SettingsWindow::FocusPauseToggle, "PauseOnFocusLoss", true,
         [](const GameData& p) { return p.Device.PauseOnFocusLoss; }},
    };
    const ScratchFolder folder;
    GameStart start;
    start.DataDir = folder.Path();
    {
        GameFixture game(start);
        SettingsWindow& window = OpenSettings(game);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Key);
            // The inner expression picks this window's toggle pointer, and the outer star
            // dereferences it.
            Engine::Toggle& toggle = *(window.*c.Toggle);
            const GameData& profile = *game.Find<GameData>();
            // The starting value is asserted first, because the checks after the tap only mean
            // something if the switch began at its default.
            ASSERT_EQ(c.Read(profile), c.Default);
            EXPECT_EQ(StateOf(toggle), SettingCaptions::SwitchText(c.Default));
            ASSERT_TRUE(Tap(game, toggle));
            game.Step();
            EXPECT_EQ(c.Read(profile), !c.Default);
            EXPECT_EQ(StateOf(toggle), SettingCaptions::SwitchText(!c.Default));
            // Switches are stored as whole numbers: one that starts on must read 0 after the tap,
            // while Fullscreen, which starts off, must read 1.
            EXPECT_EQ(OnDisk(game, c.Key), c.Default ? 0 : 1) << "on disk while the window is still open";
        }
        // By now Fullscreen is on and the other switches are off, so both words must be on screen.
        EXPECT_TRUE(game.Shows("On") && game.Shows("Off")) << "the states are words a player reads";
    }
    GameFixture game(start);
    SettingsWindow& window = OpenSettings(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        // Each choice was left opposite to its default, so a start that ignored the file would
        // fail here.
        EXPECT_EQ(c.Read(*game.Find<GameData>()), !c.Default);
        EXPECT_EQ((window.*c.Toggle)->IsOn(), !c.Default);
    }
}

} // namespace
} // namespace VostremarTest
