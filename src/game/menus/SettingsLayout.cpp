// The settings window and the gameplay window opened from it, on the 1920 x 1080 reference
// canvas. Every setting is one row of a column grid: its name on the left, its control on the
// right, and for a switch or a slider its state in words between them. All rows have the same
// height and spacing, so the two columns line up, and the whole panel fits the reference, so
// the canvas fit keeps it readable down to a 1024 x 600 window.
#include "game/menus/MenuLayouts.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/GameIcons.h"
#include "game/core/SceneBuild.h"
#include "game/menus/ControlsWindow.h"
#include "game/menus/GameplayWindow.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/MenuWindows.h"
#include "game/menus/RunSettings.h"
#include "game/menus/SettingCaptions.h"

namespace Zelvorin::Vostremar {

namespace {

// The grid: two columns of rows of one height, with one spacing between rows.
constexpr float ColumnWidth = 820.0f;
constexpr float ColumnOffset = 440.0f; // of each column's centre from the panel's
constexpr float RowHeight = 84.0f;
constexpr float RowSpacing = 12.0f;
constexpr float LabelFont = 36.0f;
constexpr float StateWidth = 130.0f; // "On" / "Off", "100%"
constexpr glm::vec2 SwitchSize {124.0f, 64.0f};
constexpr glm::vec2 SliderSize {280.0f, 34.0f};
constexpr float KnobRoom = 28.0f; // the slider's knob is three quarters of its height across
constexpr glm::vec2 ChoiceSize {300.0f, 76.0f};
constexpr glm::vec2 WindowButtonSize {420.0f, 100.0f};

Engine::Widget& AddRow(Engine::Widget& column, const std::string& name)
{
    Engine::Widget& row = column.AddChild<Engine::Widget>(name + "Row");
    row.SizeDelta = {ColumnWidth, RowHeight};
    return row;
}

// The setting's name, left-aligned over the row's width less what sits on its right; a long
// name (some languages need one) takes a second line rather than running into the control.
void AddRowLabel(Engine::Widget& row, const std::string& caption, float rightReserve)
{
    Engine::Text& label = AddLabel(row, "Label", caption, LabelFont, Engine::TextAlignment::Left);
    label.WordWrap = true;
    Place(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {-rightReserve, 0.0f});
}

// The state in words, right-aligned just left of a control of the given width.
Engine::Text& AddRowState(Engine::Widget& row, float controlWidth)
{
    Engine::Text& state = AddLabel(row, "State", "", LabelFont, Engine::TextAlignment::Right);
    Place(state, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-(controlWidth + 36.0f), 0.0f}, {StateWidth, RowHeight});
    return state;
}

Engine::Toggle& AddSwitchRow(Engine::Widget& column, SettingCaptions& captions, const std::string& name,
                             const std::string& caption)
{
    Engine::Widget& row = AddRow(column, name);
    AddRowLabel(row, caption, SwitchSize.x + StateWidth + 56.0f);
    auto& toggle = row.AddChild<Engine::Toggle>(name + "Toggle");
    toggle.CornerRadius = SwitchSize.y * 0.5f;
    Place(toggle, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, SwitchSize);
    captions.AddSwitch(toggle, AddRowState(row, SwitchSize.x));
    return toggle;
}

// A volume from 0 to 100 percent that the player drags.
Engine::Slider& AddVolumeRow(Engine::Widget& column, SettingCaptions& captions, const std::string& name,
                             const std::string& caption)
{
    Engine::Widget& row = AddRow(column, name);
    AddRowLabel(row, caption, SliderSize.x + KnobRoom + StateWidth + 56.0f);
    auto& slider = row.AddChild<Engine::Slider>(name + "Slider");
    slider.SetMaxValue(100.0f);
    slider.SetWholeNumbers(true);
    slider.Interactable = true;
    slider.RaycastTarget = true;
    slider.FillColor = MenuPalette::Accent;
    slider.BackgroundColor = {0.05f, 0.06f, 0.08f, 1.0f};
    slider.CornerRadius = SliderSize.y * 0.5f;
    // The knob reaches past the bar's ends; the bar keeps clear of the row's right edge for it.
    Place(slider, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-KnobRoom, 0.0f}, SliderSize);
    captions.AddPercent(slider, AddRowState(row, SliderSize.x + KnobRoom));
    return slider;
}

// A caption and a button on the right that shows the current choice.
Engine::Button& AddChoiceRow(Engine::Widget& column, const std::string& name, const std::string& caption)
{
    Engine::Widget& row = AddRow(column, name);
    AddRowLabel(row, caption, ChoiceSize.x + 20.0f);
    Engine::Button& choice = AddButton(row, name + "Button", "", MenuPalette::Neutral, ChoiceSize, 36.0f);
    Place(choice, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, 0.0f}, ChoiceSize);
    return choice;
}

Engine::LayoutGroup& AddSettingsColumn(Engine::Widget& panel, const std::string& name, const std::string& heading, float x)
{
    auto& column = panel.AddChild<Engine::LayoutGroup>(name, Engine::UiAxis::Vertical);
    column.Spacing = RowSpacing;
    Place(column, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {x, -140.0f}, {ColumnWidth, 560.0f});
    Engine::Text& title = AddLabel(column, name + "Heading", heading, 44.0f, Engine::TextAlignment::Left);
    title.SizeDelta = {ColumnWidth, 60.0f};
    title.Color = MenuPalette::Dim;
    return column;
}

// The row of buttons along the panel's foot, centred whatever it holds: the window's further
// screens, then Close.
Engine::LayoutGroup& AddWindowButtons(Engine::Widget& panel)
{
    auto& buttons = panel.AddChild<Engine::LayoutGroup>("WindowButtons", Engine::UiAxis::Horizontal);
    buttons.Spacing = 32.0f;
    buttons.FitContent = true;
    Place(buttons, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 44.0f}, {0.0f, WindowButtonSize.y});
    return buttons;
}

Engine::Button& AddWindowButton(Engine::Widget& buttons, const std::string& name, const std::string& caption,
                                const char* icon)
{
    Engine::Button& button = AddButton(buttons, name, caption, MenuPalette::Neutral, WindowButtonSize);
    (void)AddButtonIcon(button, icon);
    return button;
}

// A faded window of settings on its own canvas: its object with the window component and the
// captions of its controls, and its panel.
template <class Window>
struct WindowParts {
    Window& Component;
    SettingCaptions& Captions;
    Engine::SceneObject& Object;
    Engine::Image& Panel;
};

template <class Window>
WindowParts<Window> AddSettingsWindow(SceneBuild& build, Engine::UiContext& ui, const char* name, const std::string& title,
                                      float height, int sortOrder)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, name, sortOrder);
    Engine::SceneObject& object = ScreenObject(build.Scene, name, canvas, true);
    Engine::Image& panel = AddWindowPanel(canvas, title, {1840.0f, height});
    // Opaque: over a paused run the pause screen's card would show through the rows.
    panel.Color.a = 1.0f;
    auto& window = object.AddComponent<Window>();
    window.Bind(object.GetComponent<CanvasGroupController>());
    return {window, object.AddComponent<SettingCaptions>(), object, panel};
}

// The gameplay window: how a run plays on the left, its hit effects on the right.
GameplayWindow& BuildGameplayWindow(SceneBuild& build, Engine::UiContext& ui, int sortOrder)
{
    const auto parts = AddSettingsWindow<GameplayWindow>(build, ui, "GameplayWindow", Localize("gameplay"), 860.0f, sortOrder);
    GameplayWindow& window = parts.Component;
    SettingCaptions& captions = parts.Captions;
    Engine::SceneObject& object = parts.Object;
    Engine::Image& panel = parts.Panel;
    Engine::LayoutGroup& play = AddSettingsColumn(panel, "Play", Localize("gameplay_play"), -ColumnOffset);
    window.ChooseUpgradesToggle = &AddSwitchRow(play, captions, "ChooseUpgrades", Localize("gameplay_choose_upgrades"));
    Engine::Button& lead = AddChoiceRow(play, "CameraLead", Localize("gameplay_camera_lead"));
    window.LeadCaption = CaptionOf(lead);
    (void)AddButtonIcon(lead, "menu_camera_lead");
    Bind(object, lead, [&window] { window.NextLead(); });
    window.MarkersToggle = &AddSwitchRow(play, captions, "Markers", Localize("gameplay_markers"));
    window.AimAssistToggle = &AddSwitchRow(play, captions, "AimAssist", Localize("gameplay_aim_assist"));
    Engine::LayoutGroup& effects = AddSettingsColumn(panel, "Effects", Localize("effects"), ColumnOffset);
    window.MuzzleFlashToggle = &AddSwitchRow(effects, captions, "MuzzleFlash", Localize("effects_muzzle_flash"));
    window.SparksToggle = &AddSwitchRow(effects, captions, "Sparks", Localize("effects_sparks"));
    window.NumbersToggle = &AddSwitchRow(effects, captions, "Numbers", Localize("effects_numbers"));
    window.ShakeToggle = &AddSwitchRow(effects, captions, "Shake", Localize("effects_shake"));
    Engine::Button& close = AddWindowButton(AddWindowButtons(panel), "CloseButton", Localize("close"), "menu_close");
    Bind(object, close, [&window] { window.Hide(); });
    return window;
}

} // namespace

SettingsWindow& BuildSettingsWindow(SceneBuild& build, Engine::UiContext& ui, SettingsPlace place)
{
    // Over a run the windows stand above the pause screen and below the offer and lose screens.
    const int sortOrder = place == SettingsPlace::Menu ? 30 : 15;
    const auto parts = AddSettingsWindow<SettingsWindow>(build, ui, "SettingsWindow", Localize("settings"), 1000.0f, sortOrder);
    SettingsWindow& window = parts.Component;
    SettingCaptions& captions = parts.Captions;
    Engine::SceneObject& object = parts.Object;
    Engine::Image& panel = parts.Panel;

    Engine::LayoutGroup& sound = AddSettingsColumn(panel, "Sound", Localize("settings_sound"), -ColumnOffset);
    window.MasterVolumeSlider = &AddVolumeRow(sound, captions, "MasterVolume", Localize("master_volume"));
    window.MusicVolumeSlider = &AddVolumeRow(sound, captions, "MusicVolume", Localize("music_volume"));
    window.MusicToggle = &AddSwitchRow(sound, captions, "Music", Localize("music"));
    window.EffectsVolumeSlider = &AddVolumeRow(sound, captions, "EffectsVolume", Localize("effects_volume"));
    window.SoundsToggle = &AddSwitchRow(sound, captions, "Sounds", Localize("sound_effects"));

    Engine::LayoutGroup& display = AddSettingsColumn(panel, "Display", Localize("settings_display"), ColumnOffset);
    window.FullscreenToggle = &AddSwitchRow(display, captions, "Fullscreen", Localize("fullscreen"));
    window.VerticalSyncToggle = &AddSwitchRow(display, captions, "VerticalSync", Localize("vertical_sync"));
    window.ShadowsToggle = &AddSwitchRow(display, captions, "Shadows", Localize("shadows"));
    window.FocusPauseToggle = &AddSwitchRow(display, captions, "FocusPause", Localize("pause_on_focus_loss"));
    // A new language rebuilds the scene's screens, which a run cannot survive: it is chosen
    // from the main menu.
    if (place == SettingsPlace::Menu) {
        Engine::Button& language = AddChoiceRow(display, "Language", Localize("language"));
        window.LanguageCaption = CaptionOf(language);
        (void)AddButtonIcon(language, "menu_language");
        Bind(object, language, [&window] { window.NextLanguage(); });
    }

    // Further screens of the settings (the gameplay window, the controls) take a button each
    // in this row, left of Close.
    Engine::LayoutGroup& buttons = AddWindowButtons(panel);
    GameplayWindow& gameplay = BuildGameplayWindow(build, ui, sortOrder + 1);
    Engine::Button& more = AddWindowButton(buttons, "GameplayButton", Localize("gameplay"), "menu_gameplay");
    Bind(object, more, [&gameplay] { gameplay.Show(); });
    const auto controlsParts = AddSettingsWindow<ControlsWindow>(build, ui, "ControlsWindow", Localize("controls"),
                                                                 ControlsWindowHeight, sortOrder + 1);
    ControlsWindow& controls = BuildControlsWindow(controlsParts.Component, controlsParts.Object, controlsParts.Panel);
    Engine::Button& keys = AddWindowButton(buttons, "ControlsButton", Localize("controls"), "menu_controls");
    Bind(object, keys, [&controls] { controls.Show(); });
    window.Opened = {&gameplay, &controls};
    Engine::Button& close = AddWindowButton(buttons, "CloseButton", Localize("close"), "menu_close");
    Bind(object, close, [&window] { window.Hide(); });
    return window;
}

void BuildRunSettings(SceneBuild& build, Engine::UiContext& ui)
{
    SettingsWindow& settings = BuildSettingsWindow(build, ui, SettingsPlace::Run);
    auto& link = build.Scene.CreateObject("RunSettings").AddComponent<RunSettings>();
    link.Settings = &settings;
    link.Over = {&settings};
    link.Over.insert(link.Over.end(), settings.Opened.begin(), settings.Opened.end());
}

} // namespace Zelvorin::Vostremar
