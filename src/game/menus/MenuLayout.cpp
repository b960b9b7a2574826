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
#include "game/menus/GameplayWindow.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/SelectWeaponScreen.h"
#include "game/menus/StartScreen.h"
#include "game/menus/WeaponButtons.h"

namespace Zelvorin::Vostremar {

namespace {

constexpr float ColumnWidth = 600.0f;

// The scene object of a screen: it owns the canvas and, for a faded screen, its controller.
Engine::SceneObject& ScreenObject(Engine::Scene& scene, const std::string& name, const MenuCanvas& canvas,
                                  bool faded)
{
    Engine::SceneObject& object = scene.CreateObject(name);
    object.AddComponent<CanvasOwner>().Canvas = &canvas.Canvas;
    if (faded)
        object.AddComponent<CanvasGroupController>().Bind(&canvas.Canvas, &canvas.Group);
    return object;
}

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
    Engine::Image& sidebar = AddPanel(parent, "Sidebar", {0.03f, 0.04f, 0.06f, alpha}, 0.0f);
    Place(sidebar, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {780.0f, 0.0f});
}

Engine::Text& AddHeading(Engine::Widget& parent, const std::string& value, float fontSize, glm::vec2 topLeft)
{
    Engine::Text& heading = AddLabel(parent, "Heading", value, fontSize, Engine::TextAlignment::Left);
    Place(heading, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, topLeft, {ColumnWidth + 100.0f, fontSize * 1.3f});
    return heading;
}

void Bind(Engine::SceneObject& object, Engine::Button& button, std::function<void()> action)
{
    object.AddComponent<ButtonAction>().Bind(&button, std::move(action));
}

// A centred window: a dimmed backdrop that stops presses, a panel and its title.
Engine::Image& AddWindowPanel(const MenuCanvas& canvas, const std::string& title, glm::vec2 size)
{
    Engine::Image& backdrop = AddPanel(canvas.Group, "Backdrop", MenuPalette::Backdrop, 0.0f);
    Fill(backdrop);
    Engine::Image& panel = AddPanel(canvas.Group, "Panel", MenuPalette::Panel, 28.0f);
    panel.OutlineColor = {1.0f, 1.0f, 1.0f, 0.08f};
    panel.OutlineThickness = 2.0f;
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Text& heading = AddLabel(panel, "Title", title, 64.0f);
    heading.Color = MenuPalette::Accent;
    Place(heading, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, {0.0f, 90.0f});
    return panel;
}

Engine::Toggle& AddSwitchRow(Engine::Widget& column, const std::string& name, const std::string& caption)
{
    Engine::Widget& row = column.AddChild<Engine::Widget>(name + "Row");
    row.SizeDelta = {620.0f, 96.0f};
    Engine::Text& label = AddLabel(row, "Label", caption, 50.0f, Engine::TextAlignment::Left);
    Place(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {-160.0f, 0.0f});
    auto& toggle = row.AddChild<Engine::Toggle>(name + "Toggle");
    toggle.CornerRadius = 18.0f;
    Place(toggle, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {132.0f, 76.0f});
    return toggle;
}

// A row with a caption and a button on the right that shows the current choice.
Engine::Button& AddChoiceRow(Engine::Widget& column, const std::string& name, const std::string& caption)
{
    Engine::Widget& row = column.AddChild<Engine::Widget>(name + "Row");
    row.SizeDelta = {620.0f, 96.0f};
    Engine::Text& label = AddLabel(row, "Label", caption, 50.0f, Engine::TextAlignment::Left);
    Place(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {-300.0f, 0.0f});
    Engine::Button& choice = AddButton(row, name + "Button", "", MenuPalette::Neutral, {300.0f, 84.0f}, 40.0f);
    Place(choice, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, {300.0f, 84.0f});
    return choice;
}

// A switch row for the gameplay window: narrower type, so that the longer captions fit.
Engine::Toggle& AddCompactSwitchRow(Engine::Widget& column, const std::string& name, const std::string& caption)
{
    Engine::Toggle& toggle = AddSwitchRow(column, name, caption);
    if (auto* label = toggle.Parent()->FindInChildren<Engine::Text>())
        label->FontSize = 38.0f;
    return toggle;
}

Engine::LayoutGroup& AddSettingsColumn(Engine::Widget& panel, const std::string& name, const std::string& heading, float x)
{
    auto& column = panel.AddChild<Engine::LayoutGroup>(name, Engine::UiAxis::Vertical);
    column.Spacing = 14.0f;
    Place(column, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -150.0f}, {620.0f, 560.0f});
    Engine::Text& title = AddLabel(column, name + "Heading", heading, 44.0f, Engine::TextAlignment::Left);
    title.SizeDelta = {620.0f, 64.0f};
    title.Color = MenuPalette::Dim;
    return column;
}

// The gameplay window: how a run plays on the left, its hit effects on the right.
GameplayWindow& BuildGameplayWindow(SceneBuild& build, Engine::UiContext& ui)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "GameplayWindow", 31);
    Engine::SceneObject& object = ScreenObject(build.Scene, "GameplayWindow", canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, Localize("gameplay"), {1440.0f, 860.0f});
    auto& window = object.AddComponent<GameplayWindow>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    Engine::LayoutGroup& play = AddSettingsColumn(panel, "Play", Localize("gameplay_play"), -350.0f);
    window.ChooseUpgradesToggle = &AddCompactSwitchRow(play, "ChooseUpgrades", Localize("gameplay_choose_upgrades"));
    Engine::Button& lead = AddChoiceRow(play, "CameraLead", Localize("gameplay_camera_lead"));
    window.LeadCaption = CaptionOf(lead);
    (void)AddButtonIcon(lead, "menu_camera_lead");
    Bind(object, lead, [&window] { window.NextLead(); });
    window.MarkersToggle = &AddCompactSwitchRow(play, "Markers", Localize("gameplay_markers"));
    window.AimAssistToggle = &AddCompactSwitchRow(play, "AimAssist", Localize("gameplay_aim_assist"));
    Engine::LayoutGroup& effects = AddSettingsColumn(panel, "Effects", Localize("effects"), 350.0f);
    window.MuzzleFlashToggle = &AddCompactSwitchRow(effects, "MuzzleFlash", Localize("effects_muzzle_flash"));
    window.SparksToggle = &AddCompactSwitchRow(effects, "Sparks", Localize("effects_sparks"));
    window.NumbersToggle = &AddCompactSwitchRow(effects, "Numbers", Localize("effects_numbers"));
    window.ShakeToggle = &AddCompactSwitchRow(effects, "Shake", Localize("effects_shake"));
    Engine::Button& close = AddButton(panel, "CloseButton", Localize("close"), MenuPalette::Neutral, {420.0f, 100.0f});
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 44.0f}, {420.0f, 100.0f});
    (void)AddButtonIcon(close, "menu_close");
    Bind(object, close, [&window] { window.Hide(); });
    return window;
}

} // namespace

SelectWeaponScreen& BuildWeaponScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes,
                                      BaseWeapon* selected, std::vector<Engine::SceneObject*> models)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "SelectWeaponScreen", 20);
    Engine::SceneObject& object = ScreenObject(build.Scene, "SelectWeaponScreen", canvas, true);
    // Stops presses from reaching the start screen underneath while this one is up.
    Engine::Image& blocker = AddPanel(canvas.Group, "Blocker", {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    Fill(blocker);
    AddSidebar(canvas.Group, 1.0f);
    AddHeading(canvas.Group, Localize("start_weapon"), 76.0f, {90.0f, -90.0f}).Color = MenuPalette::Accent;
    Engine::Text& hint = AddHeading(canvas.Group, Localize("start_weapon_hint"), 38.0f, {94.0f, -196.0f});
    hint.Color = MenuPalette::Dim;

    Engine::LayoutGroup& column = AddColumn(canvas.Group, "Column", {90.0f, -290.0f}, {ColumnWidth, 720.0f});
    Engine::Image& card = AddPanel(column, "WeaponCard", MenuPalette::Card, 24.0f);
    card.SizeDelta = {ColumnWidth, 200.0f};
    Engine::Image& background = AddPanel(card, "Background", {1.0f, 1.0f, 1.0f, 0.04f}, 24.0f);
    Fill(background, 6.0f);
    Engine::Image& picture = AddPanel(card, "Picture", MenuPalette::Accent, 0.0f);
    picture.Circle = true;
    Place(picture, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {96.0f, 96.0f});
    Engine::Text& name = AddLabel(card, "WeaponName", "", 62.0f, Engine::TextAlignment::Left);
    Place(name, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {160.0f, 0.0f}, {-180.0f, 0.0f});
    // After the name, so that the card's first text stays the name.
    Place(AddLabel(card, "WeaponGlyph", "", 60.0f), {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f},
          {96.0f, 96.0f});

    auto& changeGroup = column.AddChild<Engine::CanvasGroup>("ChangeWeaponGroup");
    changeGroup.SizeDelta = {ColumnWidth, 110.0f};
    Engine::Button& change = AddButton(changeGroup, "ChangeWeaponButton", Localize("new_weapon_ad"),
                                       MenuPalette::Advert, {ColumnWidth, 110.0f}, 40.0f);
    Fill(change);
    Engine::Button& start = AddButton(column, "StartButton", Localize("start"), MenuPalette::Play, {ColumnWidth, 140.0f}, 70.0f);
    start.FirstFocus = true;
    Engine::Button& back = AddButton(column, "BackButton", Localize("back"), MenuPalette::Neutral, {ColumnWidth, 100.0f});

    auto& screen = object.AddComponent<SelectWeaponScreen>();
    screen.SelectedWeapon = selected;
    screen.Bind(object.GetComponent<CanvasGroupController>(), &name, std::move(models));
    object.AddComponent<SelectWeaponCard>().Bind(&card);
    // Its own object: the advertisement's log lines name it.
    build.Scene.CreateObject("ChangeWeaponButton", &object).AddComponent<ChangeWeaponButton>().Bind(&change, &changeGroup,
                                                                                                  &screen);
    AddButtonIcons(column, {{"ChangeWeaponButton", "menu_change_weapon"}, {"StartButton", "menu_start"},
                            {"BackButton", "menu_back"}});
    Bind(object, start, [&scenes] { scenes.StartGame(); });
    Bind(object, back, [&screen] { screen.Hide(); });
    Authoring::SetUp(object);
    return screen;
}

SettingsWindow& BuildSettingsWindow(SceneBuild& build, Engine::UiContext& ui)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "SettingsWindow", 30);
    Engine::SceneObject& object = ScreenObject(build.Scene, "SettingsWindow", canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, Localize("settings"), {820.0f, 894.0f});
    auto& column = panel.AddChild<Engine::LayoutGroup>("Switches", Engine::UiAxis::Vertical);
    column.Spacing = 18.0f;
    Place(column, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {620.0f, 570.0f});
    auto& window = object.AddComponent<SettingsWindow>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    window.MusicToggle = &AddSwitchRow(column, "Music", Localize("music"));
    window.SoundsToggle = &AddSwitchRow(column, "Sounds", Localize("sound"));
    window.ShadowsToggle = &AddSwitchRow(column, "Shadows", Localize("shadows"));
    Engine::Button& language = AddChoiceRow(column, "Language", Localize("language"));
    window.LanguageCaption = CaptionOf(language);
    (void)AddButtonIcon(language, "menu_language");
    Bind(object, language, [&window] { window.NextLanguage(); });
    GameplayWindow& gameplay = BuildGameplayWindow(build, ui);
    Engine::Button& more = AddChoiceRow(column, "Gameplay", Localize("gameplay"));
    if (Engine::Text* caption = CaptionOf(more))
        caption->Value = "...";
    (void)AddButtonIcon(more, "menu_gameplay");
    Bind(object, more, [&gameplay] { gameplay.Show(); });
    Engine::Button& close = AddButton(panel, "CloseButton", Localize("close"), MenuPalette::Neutral, {420.0f, 100.0f});
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 44.0f}, {420.0f, 100.0f});
    (void)AddButtonIcon(close, "menu_close");
    Bind(object, close, [&window] { window.Hide(); });
    return window;
}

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
    Place(body, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -160.0f}, {-120.0f, 300.0f});
    Engine::Button& link = AddButton(panel, "ProjectPageButton", Localize("project_page"), MenuPalette::Accent, {420.0f, 100.0f});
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
    Place(message, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 160.0f}, {-120.0f, 90.0f});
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
    MenuCanvas canvas = MakeMenuCanvas(ui, "QuitWindow", 40);
    Engine::SceneObject& object = ScreenObject(build.Scene, "QuitWindow", canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, Localize("quit_question"), {820.0f, 360.0f});
    auto& window = object.AddComponent<QuitWindow>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    Engine::Button& quit = AddButton(panel, "QuitNowButton", Localize("quit"), MenuPalette::Neutral, {340.0f, 100.0f});
    Place(quit, {0.5f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 44.0f}, {340.0f, 100.0f});
    Engine::Button& stay = AddButton(panel, "StayButton", Localize("stay"), MenuPalette::Play, {340.0f, 100.0f});
    stay.FirstFocus = true;
    Place(stay, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {16.0f, 44.0f}, {340.0f, 100.0f});
    (void)AddButtonIcon(quit, "menu_quit_now");
    (void)AddButtonIcon(stay, "menu_stay");
    Bind(object, quit, [&window] { window.Quit(); });
    Bind(object, stay, [&window] { window.Hide(); });
    return window;
}

void BuildStartScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes, SelectWeaponScreen& weapons,
                      SettingsWindow& settings, MusicCreditsWindow& credits)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "StartScreen", 10);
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

    // Six buttons on a phone (the services' two included) fit below the tagline with room to spare.
    Engine::LayoutGroup& column = AddColumn(canvas.Group, "Column", {90.0f, -322.0f}, {ColumnWidth, 740.0f});
    column.Spacing = 18.0f;
    Engine::Button& play = AddButton(column, "PlayButton", Localize("play"), MenuPalette::Play, {ColumnWidth, 140.0f}, 72.0f);
    Engine::Button& shop = AddButton(column, "UpgradesButton", Localize("upgrades"), MenuPalette::Neutral, {ColumnWidth, 100.0f});
    Engine::Button& options = AddButton(column, "SettingsButton", Localize("settings"), MenuPalette::Neutral, {ColumnWidth, 100.0f});
    Engine::Button& music = AddButton(column, "CreditsButton", Localize("music_credits"), MenuPalette::Neutral,
                                      {ColumnWidth, 100.0f});
    Engine::Button& leaderboards = AddButton(column, "LeaderboardsButton", Localize("leaderboards"), MenuPalette::Neutral,
                                             {ColumnWidth, 100.0f});
    Engine::Button& achievements = AddButton(column, "AchievementsButton", Localize("achievements"), MenuPalette::Neutral,
                                             {ColumnWidth, 100.0f});
    Engine::Button& quit = AddButton(column, "QuitButton", Localize("quit"), MenuPalette::Neutral, {ColumnWidth, 100.0f});
    (void)AddButtonIcon(quit, "menu_quit");
    AddButtonIcons(column, {{"PlayButton", "menu_play"}, {"UpgradesButton", "menu_upgrades"},
                            {"SettingsButton", "menu_settings"}, {"CreditsButton", "menu_credits"},
                            {"LeaderboardsButton", "menu_leaderboards"}, {"AchievementsButton", "menu_achievements"}});
    AddMoneyCounter(object, canvas.Group);

    object.AddComponent<PlayButton>().Bind(&play, &weapons);
    Bind(object, shop, [&scenes] { scenes.UpgradeModifiers(); });
    Bind(object, options, [&settings] { settings.Show(); });
    Bind(object, music, [&credits] { credits.Show(); });
    auto& start = object.AddComponent<StartScreen>();
    start.AchievementsButton = &achievements;
    start.LeaderboardsButton = &leaderboards;
    start.QuitButton = &quit;
    start.Quit = &BuildQuitWindow(build, ui);
    start.Windows = {&settings, &credits};
    start.WeaponScreen = &weapons;
    Bind(object, quit, [&start] { start.Quit->Show(); });
    Authoring::SetUp(object);
}

} // namespace Zelvorin::Vostremar
