// Each screen is one scene object carrying its fading controller, its screen component and
// the canvas it owns; the widgets live in that canvas. Buttons call the components directly.
// Canvas order: HUD 0, pause 10, offer 20, lose 30, advertisement spot 100 (on top).
#include "game/assembly/SessionSceneObjects.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/GameIcons.h"
#include "game/core/ScreenFit.h"
#include "game/core/SceneController.h"
#include "game/assembly/SceneParts.h"
#include "game/assembly/PlayerHudObjects.h"
#include "game/session/AdSpotPanel.h"
#include "game/core/InputBindings.h"
#include "game/session/LoseScreen.h"
#include "game/session/OneMoreAttemptScreen.h"
#include "game/session/PauseScreen.h"
#include "game/session/SaveReplayButton.h"
#include "game/core/SessionFormat.h"
#include "game/core/SessionUi.h"

namespace Zelvorin::Vostremar {

namespace {

using SessionFormat::Text;
using SessionUi::CaptionButton;
using SessionUi::Label;
using SessionUi::Place;

// Anchor for Place in the middle of the parent. Offsets are counted from the anchor with y growing
// upwards, so a title anchored at the top edge takes a negative y to hang below it.
constexpr glm::vec2 Centre {0.5f, 0.5f};

// A screen's object with its canvas, fade group and controller; the group is the root of the
// screen's widgets.
template <class Screen>
Screen& ScreenObject(SceneBuild& build, Engine::UiContext& ui, const char* name, int sortOrder,
    Engine::CanvasGroup*& group)
{
    // The canvas comes from the UI context, while the scene object made below only keeps a pointer
    // to it in OwnedCanvas.
    Engine::Canvas& canvas = ui.CreateCanvas(name, sortOrder);
    FitWholeReference(canvas);
    // Handed back through the reference parameter, so a caller can hang its card on the group as
    // soon as this returns.
    group = &canvas.Root().AddChild<Engine::CanvasGroup>("Fade");
    SessionUi::Stretch(*group);
    SessionUi::Backdrop(*group, {0.02f, 0.03f, 0.05f, 0.62f});
    Engine::SceneObject& object = build.Scene.CreateObject(name);
    object.AddComponent<OwnedCanvas>().Value = &canvas;
    object.AddComponent<CanvasGroupController>().Bind(&canvas, group);
    // The screen component goes on last, when the object already has its canvas and a bound fade
    // controller. Authoring is left to the caller, which first has to add the widgets and links.
    return object.AddComponent<Screen>();
}

// The HUD canvas has to exist before this runs, because the button that opens the pause screen is
// placed on it. Without that canvas the screen and its manager are still made, only with no button
// to open them.
void AddPauseScreen(SceneBuild& build, Engine::UiContext& ui)
{
    Engine::CanvasGroup* group = nullptr;
    auto& screen = ScreenObject<PauseScreen>(build, ui, "PauseScreen", 10, group);
    // Lives on an object of its own, which is why this function ends with two set-up calls.
    auto& manager = build.Scene.CreateObject("PauseManager").AddComponent<PauseManager>();
    Engine::Image& card = SessionUi::Card(*group, {640.0f, 640.0f});
    Place(Label(card, "Title", Text("pause"), 72.0f), {0.5f, 1.0f}, {0.0f, -48.0f}, {560.0f, 96.0f});
    // The handler refers to the component itself, not to this function's local name for it, so it
    // stays valid after the return for as long as the component lives. The three buttons are 100
    // high at 50, -70 and -200, which leaves gaps of 20 and 30 between them.
    Place(CaptionButton(card, "Resume", Text("resume"), SessionUi::ButtonColor, [&screen] { screen.Hide(); }),
        Centre, {0.0f, 50.0f}, {420.0f, 100.0f});
    Place(CaptionButton(card, "Settings", Text("settings"), SessionUi::MutedButtonColor, [&screen] { screen.OpenSettings(); }),
        Centre, {0.0f, -70.0f}, {420.0f, 100.0f});
    Place(CaptionButton(card, "Finish", Text("finish_run"), SessionUi::DangerColor,
              [&manager] { manager.FinishGameSession(); }),
        Centre, {0.0f, -200.0f}, {420.0f, 100.0f});
    // The first word of each pair repeats a button name given above; rename both together.
    AddButtonIcons(card, {{"Resume", "menu_resume"}, {"Settings", "menu_settings"}, {"Finish", "menu_finish_run"}});
    if (Engine::Canvas* hud = ui.FindCanvas("PlayerHud")) {
        // Falls back to the canvas root when the HUD has no safe area child, so the button is made
        // either way.
        Engine::Widget* safe = hud->Root().FindChild(HudSafeAreaName);
        auto& pause = CaptionButton(safe ? *safe : hud->Root(), "Pause", "II", SessionUi::MutedButtonColor, [&screen] { screen.Show(); });
        // Out of the keys' reach: the arrows walk the character while it is up.
        pause.Navigable = false;
        // The caption itself becomes the glyph: the button is square and has room for one sign.
        ShowIcon("menu_pause", nullptr, dynamic_cast<Engine::Text*>(pause.FindChild("Caption")));
        // Measured from the top right corner: 48 to the left and 104 down.
        Place(pause, {1.0f, 1.0f}, {-48.0f, -104.0f}, {96.0f, 96.0f});
    }
    Authoring::SetUp(screen.Object());
    Authoring::SetUp(manager.Object());
}

void AddOneMoreAttemptScreen(SceneBuild& build, Engine::UiContext& ui)
{
    Engine::CanvasGroup* group = nullptr;
    auto& screen = ScreenObject<OneMoreAttemptScreen>(build, ui, "OneMoreAttemptScreen", 20, group);
    Engine::Image& card = SessionUi::Card(*group, {860.0f, 600.0f});
    Place(Label(card, "Title", Text("one_more_attempt"), 72.0f), {0.5f, 1.0f}, {0.0f, -48.0f}, {780.0f, 96.0f});
    auto& hint = Label(card, "Hint", Text("one_more_attempt_hint"), 36.0f);
    hint.WordWrap = true;
    hint.Color = {0.80f, 0.84f, 0.90f, 1.0f};
    Place(hint, Centre, {0.0f, 70.0f}, {720.0f, 110.0f});
    // Continue gets a fade group of its own, so the screen can change it apart from Exit, which
    // sits directly on the card.
    auto& continueGroup = card.AddChild<Engine::CanvasGroup>("ContinueGroup");
    Place(continueGroup, Centre, {0.0f, -70.0f}, {460.0f, 110.0f});
    // Stretched over the group, so its size of 460 by 110 is set by the group's Place above.
    SessionUi::Stretch(CaptionButton(continueGroup, "Continue", Text("continue"), {0.25f, 0.70f, 0.35f, 1.0f},
        [&screen] { screen.Continue(); }));
    Place(CaptionButton(card, "Exit", Text("no_thanks"), SessionUi::MutedButtonColor, [&screen] { screen.Exit(); }),
        Centre, {0.0f, -200.0f}, {460.0f, 96.0f});
    AddButtonIcons(card, {{"Continue", "menu_continue"}, {"Exit", "menu_no_thanks"}});
    // Linked before set-up, so the screen already has the group when it is authored.
    screen.ContinueButtonCanvasGroup = &continueGroup;
    Authoring::SetUp(screen.Object());
}

// One statistics row of the lose panel, fading as one group; returns its value label.
Engine::Text* StatRow(Engine::Widget& column, const char* key)
{
    // The key serves twice, as the row's widget name and as the text key of its caption.
    auto& row = column.AddChild<Engine::CanvasGroup>(key);
    row.SizeDelta = {640.0f, 56.0f};
    // Starts invisible; the panel bound to the column brings the rows in.
    row.SetAlpha(0.0f);
    Place(Label(row, "Name", Text(key), 40.0f, Engine::TextAlignment::Left), {0.0f, 0.5f}, {0.0f, 0.0f},
        {400.0f, 56.0f});
    // The name takes 400 from the left and the value 240 from the right, exactly the row's 640, so
    // widening one means narrowing the other. The zero shows until the screen writes the real
    // figure.
    auto& value = Label(row, "Value", "0", 40.0f, Engine::TextAlignment::Right);
    Place(value, {1.0f, 0.5f}, {0.0f, 0.0f}, {240.0f, 56.0f});
    value.Color = SessionUi::AccentColor;
    return &value;
}

void AddLoseButtons(Engine::Widget& column, SceneController& scenes)
{
    // Three buttons of 280 take 840 of the 900 width, which leaves 30 between neighbours.
    auto& buttons = column.AddChild<Engine::CanvasGroup>("Buttons");
    buttons.SizeDelta = {900.0f, 110.0f};
    buttons.SetAlpha(0.0f);
    Place(CaptionButton(buttons, "MainMenu", Text("main_menu"), SessionUi::MutedButtonColor,
              [&scenes] { scenes.ExitToMainMenu(); }),
        {0.0f, 0.5f}, {0.0f, 0.0f}, {280.0f, 96.0f});
    auto& again = CaptionButton(buttons, "PlayAgain", Text("play_again"), {0.25f, 0.70f, 0.35f, 1.0f},
        [&scenes] { scenes.StartGame(); });
    again.FirstFocus = true;
    Place(again, Centre, {0.0f, 0.0f}, {280.0f, 96.0f});
    Place(CaptionButton(buttons, "Upgrades", Text("upgrades"), SessionUi::ButtonColor,
              [&scenes] { scenes.UpgradeModifiers(); }),
        {1.0f, 0.5f}, {0.0f, 0.0f}, {280.0f, 96.0f});
    AddButtonIcons(buttons, {{"MainMenu", "menu_main_menu"}, {"PlayAgain", "menu_play_again"},
                             {"Upgrades", "menu_upgrades"}});
}

// "Save replay" and the line that tells how the save went, faded in after the buttons above.
void AddReplayRow(Engine::SceneObject& owner, Engine::Widget& column)
{
    auto& row = column.AddChild<Engine::CanvasGroup>("ReplayRow");
    row.SizeDelta = {900.0f, 150.0f};
    row.SetAlpha(0.0f);
    // Sits on the screen's object rather than in the row, and is made before the button because
    // the click handler refers to it.
    auto& saver = owner.AddComponent<SaveReplayButton>();
    auto& save = CaptionButton(row, "SaveReplay", Text("save_replay"), SessionUi::MutedButtonColor,
        [&saver] { saver.Save(); });
    Place(save, {0.5f, 1.0f}, {0.0f, -8.0f}, {420.0f, 84.0f});
    (void)AddButtonIcon(save, "menu_save_replay");
    auto& message = Label(row, "ReplayMessage", "", 30.0f);
    message.WordWrap = true;
    message.Color = SessionUi::AccentColor;
    Place(message, {0.5f, 0.0f}, {0.0f, 4.0f}, {900.0f, 56.0f});
    // Comes last because it needs the button, the row and the message line to exist.
    saver.Bind(&save, &row, &message);
}

void AddLoseScreen(SceneBuild& build, Engine::UiContext& ui)
{
    Engine::CanvasGroup* group = nullptr;
    auto& screen = ScreenObject<LoseScreen>(build, ui, "LoseScreen", 30, group);
    // Shares the screen's object, so the button handlers that refer to it depend on that object
    // staying alive.
    auto& scenes = screen.Object().AddComponent<SceneController>();
    Engine::Image& card = SessionUi::Card(*group, {1000.0f, 940.0f});
    auto& title = Label(card, "Title", Text("game_over"), 80.0f);
    title.Color = {0.95f, 0.35f, 0.30f, 1.0f};
    Place(title, {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 100.0f});
    auto& column = card.AddChild<Engine::LayoutGroup>("Panel", Engine::UiAxis::Vertical);
    // Seven rows of 56, the buttons at 110 and the replay row at 150 make 652; eight gaps of 10
    // bring it to 732 of the 760 available. Another row with its gap needs 66, so the column and
    // the card would have to grow.
    Place(column, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 760.0f});
    column.Spacing = 10.0f;
    // The column stacks its children in the order they are added, so these calls set the order on
    // screen.
    screen._maxLevel = StatRow(column, "max_level");
    screen._collectedExperience = StatRow(column, "collected_experience");
    screen._kills = StatRow(column, "kills");
    screen._shots = StatRow(column, "shots");
    screen._sessionTime = StatRow(column, "session_time");
    screen._collectedWeapons = StatRow(column, "collected_weapons");
    screen._collectedMoney = StatRow(column, "collected_money");
    AddLoseButtons(column, scenes);
    AddReplayRow(screen.Object(), column);
    // Bound only after the column has its rows, buttons and replay row, and linked to the screen
    // before set-up.
    auto& panel = build.Scene.CreateObject("LoseScreenPanel", &screen.Object()).AddComponent<LoseScreenPanel>();
    panel.Bind(column);
    screen._loseScreenPanel = &panel;
    Authoring::SetUp(screen.Object());
}

} // namespace

void AddAdSpotPanel(SceneBuild& build)
{
    // Fetches the UI service itself, since scenes can call this without the rest of the session
    // part.
    auto* ui = build.Runtime.GetService<Engine::UiContext>();
    if (!ui)
        return;
    Engine::Canvas& canvas = ui->CreateCanvas("AdSpot", 100);
    FitWholeReference(canvas);
    // Hidden from the start. The spot has no fade group or controller, only this canvas, which it
    // receives through the pointer below.
    canvas.Enabled = false;
    Engine::SceneObject& object = build.Scene.CreateObject("AdSpotPanel");
    object.AddComponent<OwnedCanvas>().Value = &canvas;
    auto& spot = object.AddComponent<AdSpotPanel>();
    spot.Canvas = &canvas;
    SessionUi::Backdrop(canvas.Root(), {0.05f, 0.06f, 0.10f, 1.0f});
    auto& title = Label(canvas.Root(), "Title", Text("advertisement"), 96.0f);
    title.Color = SessionUi::AccentColor;
    Place(title, Centre, {0.0f, 140.0f}, {1200.0f, 120.0f});
    spot.Countdown = &Label(canvas.Root(), "Countdown", "", 56.0f);
    Place(*spot.Countdown, Centre, {0.0f, 0.0f}, {800.0f, 80.0f});
    spot.CloseButton = &CaptionButton(canvas.Root(), "Close", Text("skip"), SessionUi::MutedButtonColor,
        [&spot] { spot.Close(); });
    Place(*spot.CloseButton, {1.0f, 1.0f}, {-48.0f, -48.0f}, {260.0f, 96.0f});
    // Kept so the spot can reach the button's text later; it is looked up before the icon is
    // added.
    spot.CloseCaption = spot.CloseButton->FindInChildren<Engine::Text>();
    (void)AddButtonIcon(*spot.CloseButton, "menu_skip");
}

void AddSessionObjects(SceneBuild& build)
{
    // Made before the UI check, so the back key is handled even when there is no UI.
    build.Scene.CreateObject("BackButton").AddComponent<OnBackButtonPressed>();
    auto* ui = build.Runtime.GetService<Engine::UiContext>();
    if (!ui)
        return;
    (void)AddPlayerHudObjects(build);
    // Must follow the HUD call above, whose canvas it looks up by name.
    AddPauseScreen(build, *ui);
    AddOneMoreAttemptScreen(build, *ui);
    AddLoseScreen(build, *ui);
    AddAdSpotPanel(build);
}

} // namespace Zelvorin::Vostremar
