// The screen's widgets live in a canvas of their own; the scene objects carry the components
// (screen, fading controller, cards, level rows), built in the order the screen's authoring
// expects: the cards are children of the screen object, left to right. Positions are canvas
// units of the 1920 x 1080 reference canvas.
#include "game/assembly/ChoiceScreenSceneObjects.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/GameIcons.h"
#include "game/core/ScreenFit.h"
#include "game/assembly/SceneParts.h"
#include "game/items/LevelIndicatorLayout.h"
#include "game/items/SelectModifierUpgradeCard.h"
#include "game/items/SelectUpgradeScreen.h"
#include "game/core/SessionUi.h"

#include <string>

namespace Zelvorin::Vostremar {

namespace {

constexpr int ChoiceCanvasOrder = 5; // above the HUD (0), below the pause screen (10)
constexpr glm::vec2 Centre {0.5f, 0.5f};
constexpr glm::vec2 Top {0.5f, 1.0f};
constexpr glm::vec2 Bottom {0.5f, 0.0f};
constexpr glm::vec2 CardSize {460.0f, 640.0f};
constexpr float CardSpacing = 520.0f;
constexpr Engine::UiColor CardColor {0.13f, 0.15f, 0.20f, 0.97f};
constexpr Engine::UiColor TitleColor {0.96f, 0.78f, 0.24f, 1.0f};
constexpr Engine::UiColor MarkOffColor {0.22f, 0.24f, 0.30f, 1.0f};
constexpr Engine::UiColor MarkOnColor {0.98f, 0.80f, 0.26f, 1.0f};

// The in-run screens' layout helpers: stretch over the parent, or anchor at one point of it.
using SessionUi::Place;
using SessionUi::Stretch;

Engine::Text& Label(Engine::Widget& parent, const char* name, const std::string& text, float fontSize)
{
    auto& label = parent.AddChild<Engine::Text>(name);
    label.Value = text;
    label.FontSize = fontSize;
    return label;
}

// One level mark: a small rounded box that reads as filled when on. Marks never take presses,
// so a press on them picks the card below.
Engine::Toggle& LevelMark(Engine::Widget& parent)
{
    auto& mark = parent.AddChild<Engine::Toggle>("LevelMark");
    mark.SizeDelta = {52.0f, 24.0f};
    mark.Interactable = false;
    mark.RaycastTarget = false;
    mark.DisabledTint = {1.0f, 1.0f, 1.0f, 1.0f};
    mark.BackgroundColor = MarkOffColor;
    mark.CheckColor = MarkOnColor;
    mark.CornerRadius = 6.0f;
    return mark;
}

void AddIcon(Engine::Widget& parent, SelectModifierUpgradeCard& card)
{
    auto& disc = parent.AddChild<Engine::Image>("Icon");
    Place(disc, Top, {0.0f, -48.0f}, {170.0f, 170.0f});
    disc.Circle = true;
    disc.Shadow = true;
    disc.OutlineColor = {1.0f, 1.0f, 1.0f, 0.35f};
    disc.OutlineThickness = 4.0f;
    disc.RaycastTarget = false;
    auto& glyph = Label(disc, "Glyph", "", 72.0f);
    Stretch(glyph);
    card.Image = &disc;
    card.IconGlyph = &glyph;
}

void AddCard(SceneBuild& build, Engine::SceneObject& screenObject, Engine::Widget& parent, int index)
{
    const std::string name = "Card" + std::to_string(index);
    Engine::SceneObject& object = build.Scene.CreateObject(name, &screenObject);
    auto& card = object.AddComponent<SelectModifierUpgradeCard>();
    auto& button = parent.AddChild<Engine::Button>(name);
    Place(button, Centre, {CardSpacing * static_cast<float>(index - 1), 10.0f}, CardSize);
    button.Color = CardColor;
    button.CornerRadius = 28.0f;
    card.Root = &button;
    card.SelectButton = &button;
    AddIcon(button, card);

    card.Title = &Label(button, "Title", "", 46.0f);
    card.Title->Color = TitleColor;
    Place(*card.Title, Top, {0.0f, -250.0f}, {420.0f, 64.0f});
    card.Description = &Label(button, "Description", "", 32.0f);
    card.Description->WordWrap = true;
    card.Description->Alignment = Engine::TextAlignment::Top;
    card.Description->Color = {0.86f, 0.88f, 0.92f, 1.0f};
    Place(*card.Description, Top, {0.0f, -330.0f}, {400.0f, 200.0f});

    auto& row = button.AddChild<Engine::LayoutGroup>("Levels", Engine::UiAxis::Horizontal);
    Place(row, Bottom, {0.0f, 44.0f}, {400.0f, 30.0f});
    row.Spacing = 10.0f;
    row.CrossAlignment = Engine::LayoutAlignment::Center;
    row.FitContent = true; // as wide as its marks, centred on the card
    auto& levels = object.AddComponent<LevelIndicatorLayout>();
    levels.Root = &row;
    levels.Template = LevelMark;
    card.LevelIndicatorLayout = &levels;
}

Engine::Button& AddApplyButton(Engine::Widget& parent)
{
    auto& button = parent.AddChild<Engine::Button>("Apply");
    Place(button, Centre, {0.0f, -430.0f}, {440.0f, 104.0f});
    button.Color = {0.25f, 0.70f, 0.35f, 1.0f};
    button.SetActive(false);
    Stretch(Label(button, "Caption", Localization::Localize("select_upgrade_apply"), 44.0f));
    (void)AddButtonIcon(button, "menu_apply");
    return button;
}

void AddScreen(SceneBuild& build, Engine::UiContext& ui)
{
    Engine::Canvas& canvas = ui.CreateCanvas("SelectUpgradeScreen", ChoiceCanvasOrder);
    FitWholeReference(canvas);
    auto& fade = canvas.Root().AddChild<Engine::CanvasGroup>("Fade");
    Stretch(fade);
    auto& backdrop = fade.AddChild<Engine::Image>("Backdrop");
    Stretch(backdrop);
    backdrop.Color = {0.02f, 0.03f, 0.05f, 0.70f};
    auto& title = Label(fade, "Title", Localization::Localize("select_upgrade_title"), 72.0f);
    title.Color = TitleColor;
    Place(title, Top, {0.0f, -70.0f}, {1400.0f, 100.0f});

    Engine::SceneObject& object = build.Scene.CreateObject("SelectUpgradeScreen");
    object.AddComponent<CanvasGroupController>().Bind(&canvas, &fade);
    auto& screen = object.AddComponent<SelectUpgradeScreen>();
    for (int i = 0; i < SelectUpgradeScreen::CardCount; ++i)
        AddCard(build, object, fade, i);
    screen.SetWidgets(canvas, AddApplyButton(fade), fade);
    Authoring::SetUp(object);
}

} // namespace

void AddChoiceScreenObjects(SceneBuild& build)
{
    if (auto* ui = build.Runtime.GetService<Engine::UiContext>())
        AddScreen(build, *ui);
}

} // namespace Zelvorin::Vostremar
