// The menu's screens on the 1920 x 1080 reference canvas. The start screen and the weapon
// screen share the left column, so the weapon turning on the stage stays in view on the right
// while either is shown; the two windows are centred panels over a dimmed backdrop.
#include "game/menus/MenuLayouts.h"

#include "game/core/GameIcons.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/GameIcons.h"
#include "game/core/SceneController.h"
#include "game/core/SceneBuild.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/RecordWindows.h"
#include "game/menus/SelectWeaponScreen.h"
#include "game/menus/StartScreen.h"
#include "game/menus/WeaponButtons.h"

namespace Zelvorin::Vostremar {

namespace {

// Shared by the columns, button rows and cards. At the columns' left offset of 90 it ends at 690,
// inside the sidebar's 780.
constexpr float ColumnWidth = 600.0f;

// Pins the column's top-left corner to the parent's, so a negative y in topLeft moves it down. The
// children stack from the top, and callers may change the spacing afterwards.
Engine::LayoutGroup& AddColumn(Engine::Widget& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size)
{
    auto& column = parent.AddChild<Engine::LayoutGroup>(name, Engine::UiAxis::Vertical);
    column.Spacing = 22.0f;
    column.CrossAlignment = Engine::LayoutAlignment::Start;
    Place(column, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, size);
    return column;
}

// The dark strip on the left that the menu columns stand on.
void AddSidebar(Engine::Widget& parent, float alpha)
{
    // The corner radius of zero also makes AddPanel leave out the shadow, so the strip has a plain
    // edge.
    Engine::Image& sidebar = AddPanel(parent, "Sidebar", {0.03f, 0.04f, 0.06f, alpha}, 0.0f);
    // Anchored to the whole left edge: the height comes from the anchors, which is why the size
    // gives 0 for it, and only the width is fixed.
    Place(sidebar, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {780.0f, 0.0f});
}

Engine::Text& AddHeading(Engine::Widget& parent, const std::string& value, float fontSize, glm::vec2 topLeft)
{
    Engine::Text& heading = AddLabel(parent, "Heading", value, fontSize, Engine::TextAlignment::Left);
    Place(heading, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {ColumnWidth + 100.0f, fontSize * 1.3f});
    return heading;
}

// A row of two half-width buttons in a menu column.
Engine::Widget& AddButtonRow(Engine::Widget& column, const std::string& name)
{
    auto& row = column.AddChild<Engine::LayoutGroup>(name, Engine::UiAxis::Horizontal);
    // Has to match the 18 that AddHalfButton takes off: two buttons of (600 - 18) / 2 = 291 and
    // this gap fill the 600 exactly.
    row.Spacing = 18.0f;
    row.CrossAlignment = Engine::LayoutAlignment::Center;
    row.SizeDelta = {ColumnWidth, 100.0f};
    return row;
}

Engine::Button& AddHalfButton(Engine::Widget& row, const std::string& name, const std::string& caption)
{
    return AddButton(row, name, caption, MenuPalette::Neutral, {(ColumnWidth - 18.0f) / 2.0f, 100.0f}, 32.0f);
}

} // namespace

// Builds in a fixed order: canvas, the scene object that owns it, the widgets, then the components
// that are given pointers to those widgets. `models` is moved into the screen, while `scenes` is
// only referred to and has to outlive the start button's action.
SelectWeaponScreen& BuildWeaponScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes,
                                      BaseWeapon* selected, std::vector<Engine::SceneObject*> models)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "SelectWeaponScreen", 20);
    // The last argument makes ScreenObject add the CanvasGroupController that is fetched for
    // screen.Bind below; without it that call would get no controller.
    Engine::SceneObject& object = ScreenObject(build.Scene, "SelectWeaponScreen", canvas, true);
    // Stops presses from reaching the start screen underneath while this one is up.
    Engine::Image& blocker = AddPanel(canvas.Group, "Blocker", {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    Fill(blocker);
    // Opaque, unlike the start screen's strip, because that screen's title and buttons lie in the
    // same place underneath.
    AddSidebar(canvas.Group, 1.0f);
    AddHeading(canvas.Group, Localize("start_weapon"), 76.0f, {90.0f, -90.0f}).Color = MenuPalette::Accent;
    Engine::Text& hint = AddHeading(canvas.Group, Localize("start_weapon_hint"), 38.0f, {94.0f, -196.0f});
    hint.Color = MenuPalette::Dim;

    // The children need 200 + 110 + 140 + 100 and three gaps of 22, 616 in all, so they fit the
    // 720 given here.
    Engine::LayoutGroup& column = AddColumn(canvas.Group, "Column", {90.0f, -290.0f}, {ColumnWidth, 720.0f});
    Engine::Image& card = AddPanel(column, "WeaponCard", MenuPalette::Card, 24.0f);
    card.SizeDelta = {ColumnWidth, 200.0f};
    Engine::Image& background = AddPanel(card, "Background", {1.0f, 1.0f, 1.0f, 0.04f}, 24.0f);
    Fill(background, 6.0f);
    Engine::Image& picture = AddPanel(card, "Picture", MenuPalette::Accent, 0.0f);
    picture.Circle = true;
    // The glyph label further down uses this same rectangle, and AddLabel centres text by default,
    // so the glyph lies in the middle of the circle. Move both together.
    Place(picture, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {96.0f, 96.0f});
    Engine::Text& name = AddLabel(card, "WeaponName", "", 62.0f, Engine::TextAlignment::Left);
    // Stretches with the card: starting 160 in and 180 narrower than the card, the name runs from
    // 160 to 580 of the 600. That keeps it clear of the picture, which ends at 32 + 96 = 128.
    Place(name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {160.0f, 0.0f}, {-180.0f, 0.0f});
    // After the name, so that the card's first text stays the name.
    Place(AddLabel(card, "WeaponGlyph", "", 60.0f), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f},
          {96.0f, 96.0f});

    // The advertisement button gets a canvas group of its own, passed to ChangeWeaponButton beside
    // the button, so it can be handled apart from the group that covers the whole screen.
    auto& changeGroup = column.AddChild<Engine::CanvasGroup>("ChangeWeaponGroup");
    changeGroup.SizeDelta = {ColumnWidth, 110.0f};
    Engine::Button& change = AddButton(changeGroup, "ChangeWeaponButton", Localize("new_weapon_ad"),
                                       MenuPalette::Advert, {ColumnWidth, 110.0f}, 40.0f);
    // The column lays out the group, not the button, so the button just fills the group's area.
    Fill(change);
    Engine::Button& start = AddButton(column, "StartButton", Localize("start"), MenuPalette::Play, {ColumnWidth, 140.0f}, 70.0f);
    // Marks the start button, not the advertisement above it, as the first to have focus.
    start.FirstFocus = true;
    Engine::Button& back = AddButton(column, "BackButton", Localize("back"), MenuPalette::Neutral, {ColumnWidth, 100.0f});

    // This reference is captured by the back button's action and kept while more components are
    // added to the same object, so the code relies on components staying at their address.
    auto& screen = object.AddComponent<SelectWeaponScreen>();
    screen.SelectedWeapon = selected;
    screen.Bind(object.GetComponent<CanvasGroupController>(), &name, std::move(models));
    object.AddComponent<SelectWeaponCard>().Bind(&card);
    // Its own object: the advertisement's log lines name it.
    build.Scene.CreateObject("ChangeWeaponButton", &object).AddComponent<ChangeWeaponButton>().Bind(&change, &changeGroup,
                                                                                                  &screen);
    // Pairs button names with icon names. The first of each pair has to equal the name given to
    // AddButton above, so rename both together.
    AddButtonIcons(column, {{"ChangeWeaponButton", "menu_change_weapon"}, {"StartButton", "menu_start"},
                            {"BackButton", "menu_back"}});
    Bind(object, start, [&scenes] { scenes.StartGame(); });
    Bind(object, back, [&screen] { screen.Hide(); });
    // Comes after the components are added and bound, so that their authoring step meets a
    // finished object.
    Authoring::SetUp(object);
    return screen;
}

// Puts the window and its link opener on one object, so that both end with the canvas. An empty
// projectLink still gives a button, but pressing it only logs an error.
MusicCreditsWindow& BuildCreditsWindow(SceneBuild& build, Engine::UiContext& ui, std::string projectLink)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "MusicCreditsWindow", 30);
    Engine::SceneObject& object = ScreenObject(build.Scene, "MusicCreditsWindow", canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, Localize("music_credits"), {1040.0f, 700.0f});
    Engine::Text& body = AddLabel(panel, "Body",
                                  Localize("credits_body") + "\n\n" + Localize("credits_thanks"),
                                  40.0f, Engine::TextAlignment::TopLeft);
    body.WordWrap = true;
    body.Color = MenuPalette::Dim;
    // Spans the panel's width less 120, so 920 of 1040, and reaches from 160 to 460 below the top
    // edge, under the title.
    Place(body, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {-120.0f, 300.0f});
    Engine::Button& link = AddButton(panel, "ProjectPageButton", Localize("project_page"), MenuPalette::Accent, {420.0f, 100.0f});
    // The pivot is the button's right edge, placed 16 left of the panel's centre line. The close
    // button mirrors this with its left edge 16 to the right, which leaves a gap of 32 between
    // them.
    Place(link, {0.5f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 44.0f}, {420.0f, 100.0f});
    Engine::Button& close = AddButton(panel, "CloseButton", Localize("close"), MenuPalette::Neutral, {420.0f, 100.0f});
    close.FirstFocus = true;
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {16.0f, 44.0f}, {420.0f, 100.0f});
    auto& window = object.AddComponent<MusicCreditsWindow>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    auto& opener = object.AddComponent<OpenURL>();
    opener.URL = std::move(projectLink);
    Engine::Text& message = AddLabel(panel, "LinkMessage", "", 32.0f, Engine::TextAlignment::TopLeft);
    message.WordWrap = true;
    message.Color = MenuPalette::Accent;
    // Starts 160 above the panel's bottom, just over the buttons, which end at 44 + 100 = 144. The
    // text is empty until the opener writes to it.
    Place(message, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {-120.0f, 90.0f});
    // The opener works without a message too, but then a link that fails to open would leave
    // nothing on the screen.
    opener.Message = &message;
    (void)AddButtonIcon(link, "menu_project_page");
    (void)AddButtonIcon(close, "menu_close");
    Bind(object, link, [&opener] { opener.Open(); });
    Bind(object, close, [&window] { window.Hide(); });
    return window;
}

// The question before the game quits, over everything of the menu.
QuitWindow& BuildQuitWindow(SceneBuild& build, Engine::UiContext& ui)
{
    // The highest sort order of the screens built here: the start screen has 10, the weapon screen
    // 20 and the credits 30. A new screen needs a value that fits this order.
    MenuCanvas canvas = MakeMenuCanvas(ui, "QuitWindow", 40);
    Engine::SceneObject& object = ScreenObject(build.Scene, "QuitWindow", canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, Localize("quit_question"), {820.0f, 360.0f});
    auto& window = object.AddComponent<QuitWindow>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    Engine::Button& quit = AddButton(panel, "QuitNowButton", Localize("quit"), MenuPalette::Neutral, {340.0f, 100.0f});
    // Same arrangement as in the credits window: the two buttons stand 16 to either side of the
    // centre line.
    Place(quit, {0.5f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 44.0f}, {340.0f, 100.0f});
    Engine::Button& stay = AddButton(panel, "StayButton", Localize("stay"), MenuPalette::Play, {340.0f, 100.0f});
    // The first focus is on staying, so the preselected answer is the one that doesn't quit.
    stay.FirstFocus = true;
    Place(stay, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {16.0f, 44.0f}, {340.0f, 100.0f});
    (void)AddButtonIcon(quit, "menu_quit_now");
    (void)AddButtonIcon(stay, "menu_stay");
    Bind(object, quit, [&window] { window.Quit(); });
    Bind(object, stay, [&window] { window.Hide(); });
    return window;
}

// Needs the weapon screen, settings and credits to be built first, and keeps pointers or
// references to them, so they have to live as long as this screen's buttons can be pressed. The
// history, replays and quit windows are made here instead.
StartScreen& BuildStartScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes,
                              SelectWeaponScreen& weapons, SettingsWindow& settings, MusicCreditsWindow& credits)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "StartScreen", 10);
    // Not faded, so this object gets no CanvasGroupController, and code that looks for one here
    // will find none.
    Engine::SceneObject& object = ScreenObject(build.Scene, "StartScreen", canvas, false);
    // Lighter than the other screens' strip, so the horde behind it shows through.
    AddSidebar(canvas.Group, 0.5f);
    // The name, large, with a dark rim and a shadow so it reads over the moving scene behind
    // the strip; it ends within the strip, which the weapon screen's own strip covers.
    Engine::Text& title = AddHeading(canvas.Group, "Vostremar", 152.0f, {70.0f, -50.0f});
    title.Color = MenuPalette::Accent;
    title.Outline = 6.0f;
    Engine::Text& tagline = AddHeading(canvas.Group, Localize("title_tagline"), 44.0f, {94.0f, -250.0f});
    tagline.Color = MenuPalette::Text;
    tagline.Outline = 3.0f;

    // Every button of the desktop (the services' and the history's included) fits below the tagline.
    Engine::LayoutGroup& column = AddColumn(canvas.Group, "Column", {90.0f, -322.0f}, {ColumnWidth, 740.0f});
    // Tighter than AddColumn's 22 because the column is nearly full: 140 for play, five entries of
    // 100 and five gaps of 18 make 730 of 740. With gaps of 22 it would be 750, and one more row
    // doesn't fit without shrinking something.
    column.Spacing = 18.0f;
    Engine::Button& play = AddButton(column, "PlayButton", Localize("play"), MenuPalette::Play, {ColumnWidth, 140.0f}, 72.0f);
    Engine::Button& shop = AddButton(column, "UpgradesButton", Localize("upgrades"), MenuPalette::Neutral, {ColumnWidth, 100.0f});
    Engine::Button& options = AddButton(column, "SettingsButton", Localize("settings"), MenuPalette::Neutral, {ColumnWidth, 100.0f});
    // The lists of past play and the two small buttons go two to a row, so that every button
    // of the desktop fits the column.
    Engine::Widget& records = AddButtonRow(column, "RecordsRow");
    Engine::Button& leaderboards = AddHalfButton(records, "LeaderboardsButton", Localize("leaderboards"));
    Engine::Button& achievements = AddHalfButton(records, "AchievementsButton", Localize("achievements"));
    // The replays first: the history's button comes with the services, and a button that
    // appears after the one beside it moves nothing.
    Engine::Widget& history = AddButtonRow(column, "HistoryRow");
    Engine::Button& replays = AddHalfButton(history, "ReplaysButton", Localize("replays"));
    Engine::Button& runs = AddHalfButton(history, "HistoryButton", Localize("history"));
    Engine::Widget& last = AddButtonRow(column, "CreditsRow");
    Engine::Button& music = AddHalfButton(last, "CreditsButton", Localize("music_credits"));
    Engine::Button& quit = AddHalfButton(last, "QuitButton", Localize("quit"));
    (void)AddButtonIcon(quit, "menu_quit");
    AddButtonIcons(column, {{"PlayButton", "menu_play"}, {"UpgradesButton", "menu_upgrades"},
                            {"SettingsButton", "menu_settings"}, {"CreditsButton", "menu_credits"},
                            {"LeaderboardsButton", "menu_leaderboards"}, {"AchievementsButton", "menu_achievements"},
                            {"HistoryButton", "menu_history"}, {"ReplaysButton", "menu_replays"}});
    // Puts the counter on this same object, so it has to come before the authoring set-up at the
    // end.
    AddMoneyCounter(object, canvas.Group);

    // Play is handed the weapon screen and not the scene controller; StartGame is called by the
    // start button over there.
    object.AddComponent<PlayButton>().Bind(&play, &weapons);
    Bind(object, shop, [&scenes] { scenes.UpgradeModifiers(); });
    Bind(object, options, [&settings] { settings.Show(); });
    Bind(object, music, [&credits] { credits.Show(); });
    auto& start = object.AddComponent<StartScreen>();
    // The achievements, leaderboards and history buttons get no action in this function;
    // StartScreen receives pointers to them instead. Replays and quit get both a pointer and an
    // action.
    start.AchievementsButton = &achievements;
    start.LeaderboardsButton = &leaderboards;
    start.HistoryButton = &runs;
    start.QuitButton = &quit;
    start.History = &build.Scene.CreateObject("HistoryWindow").AddComponent<HistoryWindow>();
    start.ReplaysButton = &replays;
    start.Replays = &build.Scene.CreateObject("ReplaysWindow").AddComponent<ReplaysWindow>();
    // Copies the two pointers as they are now, so it has to follow their assignment.
    start.Overlays = {start.History, start.Replays};
    // Looks the window up through `start` at the moment of the press, so the pointer has to be set
    // by then, and a later change to it would be followed. The quit button works the same way.
    Bind(object, replays, [&start] { start.Replays->Show(); });
    start.Quit = &BuildQuitWindow(build, ui);
    start.Windows = {&settings, &credits};
    start.WeaponScreen = &weapons;
    Bind(object, quit, [&start] { start.Quit->Show(); });
    // Runs last, once the pointers and lists of `start` are filled and the counter is in place.
    Authoring::SetUp(object);
    return start;
}

} // namespace Zelvorin::Vostremar
