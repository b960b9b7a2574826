// The shop on the 1920 x 1080 reference canvas: the scrolling list of upgrade cards on the
// left, the detail card of the picked upgrade on the right, the way back and the money on top.
// A list card is its own pick button (a press anywhere but on its buy button picks it).
#include "game/menus/MenuLayouts.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/core/GameIcons.h"
#include "game/core/SceneController.h"
#include "game/core/SceneBuild.h"
#include "game/menus/MenuButton.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/UpgradeModifierShopCard.h"
#include "game/menus/UpgradeModifiersScreen.h"

namespace Zelvorin::Vostremar {

namespace {

// The pieces of a list card add up to this height: 18 above the name, the name's 60, a gap of 2,
// the marks' row of 44 and 26 below it make 150. Changing one of those offsets in BuildListCard
// means changing this too.
constexpr float ListCardHeight = 150.0f;

// One level mark: a small rounded switch the player cannot flip, lit gold when on.
UpgradeModifierShopCard::IndicatorTemplate MarkTemplate(float size)
{
    // The size is captured by value because a card keeps this function in LevelIndicatorTemplate
    // and can call it after MarkTemplate has returned. The shape scales with it: 44 gives a mark
    // of 44 x 26.4 with corners of 8.8, 64 gives 64 x 38.4 with corners of 12.8.
    return [size](Engine::Widget& layout) -> Engine::Toggle& {
        auto& mark = layout.AddChild<Engine::Toggle>("LevelMark");
        mark.SizeDelta = {size, size * 0.6f};
        mark.CornerRadius = size * 0.2f;
        mark.CheckColor = MenuPalette::Gold;
        mark.BackgroundColor = {0.07f, 0.08f, 0.10f, 1.0f};
        mark.Interactable = false;
        // A mark that cannot be flipped takes the disabled tint; making that equal to the normal
        // one keeps the gold and the dark ground at their full colours.
        mark.DisabledTint = mark.NormalTint;
        // A press on a mark goes through to what lies under it, so on a list card it still picks
        // the card.
        mark.RaycastTarget = false;
        return mark;
    };
}

// The marks' row with its inactive first child, the sample the marks are made after.
Engine::LayoutGroup& AddMarksRow(Engine::Widget& parent, float markSize)
{
    auto& row = parent.AddChild<Engine::LayoutGroup>("LevelIndicators", Engine::UiAxis::Horizontal);
    // A quarter of the mark's width: 11 between marks of 44, 16 between marks of 64.
    row.Spacing = markSize * 0.25f;
    row.CrossAlignment = Engine::LayoutAlignment::Center;
    // The sample comes from the same function the card stores for its later marks, so the size
    // given here and the one given to LevelIndicatorTemplate must agree.
    MarkTemplate(markSize)(row).SetActive(false);
    return row;
}

Engine::Image& AddIcon(Engine::Widget& parent, float size, glm::vec2 position, glm::vec2 anchor)
{
    Engine::Image& icon = AddPanel(parent, "Icon", MenuPalette::Accent, 0.0f);
    icon.Circle = true;
    icon.OutlineColor = {1.0f, 1.0f, 1.0f, 0.25f};
    icon.OutlineThickness = 4.0f;
    icon.RaycastTarget = false;
    // One anchor serves as both anchor corners and as the pivot, so the position is the inset from
    // that edge: {0, 0.5} with {28, 0} puts the circle's left edge 28 in from the card's, centred
    // in height.
    Place(icon, anchor, anchor, anchor, position, {size, size});
    Fill(AddLabel(icon, "Glyph", "", 0.62f * size));
    return icon;
}

// Makes one card per call: a scene object that holds the component, and a separate button under
// contentRoot that holds all the visible parts. The component only points at those widgets, so
// they must stay alive as long as it uses them.
UpgradeModifierShopCard& BuildListCard(Engine::Scene& scene, Engine::Widget& contentRoot)
{
    Engine::SceneObject& object = scene.CreateObject("UpgradeCard");
    auto& card = object.AddComponent<UpgradeModifierShopCard>();
    auto& select = contentRoot.AddChild<Engine::Button>("UpgradeCard");
    select.Color = MenuPalette::Card;
    select.CornerRadius = 20.0f;
    select.Shadow = false;
    select.SizeDelta = {0.0f, ListCardHeight};
    // The keys start on the list (its top card), not on the way back in the corner.
    select.FirstFocus = true;
    card.SelectButton = &select;
    card.UpgradeImage = &AddIcon(select, 92.0f, {28.0f, 0.0f}, {0.0f, 0.5f});
    card.UpgradeName = &AddLabel(select, "Name", "", 44.0f, Engine::TextAlignment::Left);
    Place(*card.UpgradeName, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {150.0f, -18.0f}, {520.0f, 60.0f});
    Engine::LayoutGroup& marks = AddMarksRow(select, 44.0f);
    Place(marks, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {150.0f, 26.0f}, {300.0f, 44.0f});
    card.LevelIndicatorLayout = &marks;
    card.LevelIndicatorTemplate = MarkTemplate(44.0f);
    card.Price = &AddLabel(select, "Price", "-", 46.0f, Engine::TextAlignment::Right);
    card.Price->Color = MenuPalette::Gold;
    // Measured from the right edge, the price takes 250 to 450 and the buy button 26 to 226, which
    // leaves 24 between them.
    Place(*card.Price, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-250.0f, 0.0f}, {200.0f, 60.0f});
    card.BuyButton = &AddButton(select, "BuyButton", Localize("buy"), MenuPalette::Play, {200.0f, 96.0f});
    (void)AddButtonIcon(*card.BuyButton, "menu_buy");
    Place(*card.BuyButton, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-26.0f, 0.0f}, {200.0f, 96.0f});
    return card;
}

// Uses the same component as a list card but fills other fields: it has a description and no
// SelectButton, while a list card has a SelectButton and no description.
UpgradeModifierShopCard& BuildDetailCard(Engine::Scene& scene, Engine::Widget& parent)
{
    Engine::SceneObject& object = scene.CreateObject("SelectedUpgradeCard");
    auto& card = object.AddComponent<UpgradeModifierShopCard>();
    Engine::Image& panel = AddPanel(parent, "SelectedUpgradeCard", MenuPalette::Panel, 28.0f);
    // Stretched over the right 40 percent of the canvas: on the reference, 768 less 60 makes it
    // 708 wide, from x 1152 to 1860, and 1080 less 260 makes it 820 high, with 200 left free above
    // and 60 below.
    Place(panel, {0.6f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-30.0f, -70.0f}, {-60.0f, -260.0f});
    card.UpgradeImage = &AddIcon(panel, 180.0f, {0.0f, -50.0f}, {0.5f, 1.0f});
    card.UpgradeName = &AddLabel(panel, "Name", "", 66.0f);
    Place(*card.UpgradeName, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -250.0f}, {-60.0f, 90.0f});
    card.UpgradeDescription = &AddLabel(panel, "Description", "", 40.0f, Engine::TextAlignment::Top);
    card.UpgradeDescription->WordWrap = true;
    card.UpgradeDescription->Color = MenuPalette::Dim;
    Place(*card.UpgradeDescription, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -350.0f}, {-100.0f, 150.0f});
    Engine::LayoutGroup& marks = AddMarksRow(panel, 64.0f);
    // The marks, price and button hang from the panel's foot, at 290 to 354, 190 to 270 and 48 to
    // 168, while the icon and texts hang from its top; a change of panel height moves the two
    // groups apart or together.
    Place(marks, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 290.0f}, {400.0f, 64.0f});
    marks.CrossAlignment = Engine::LayoutAlignment::Center;
    card.LevelIndicatorLayout = &marks;
    card.LevelIndicatorTemplate = MarkTemplate(64.0f);
    card.Price = &AddLabel(panel, "Price", "-", 64.0f);
    card.Price->Color = MenuPalette::Gold;
    Place(*card.Price, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 190.0f}, {0.0f, 80.0f});
    card.BuyButton = &AddButton(panel, "BuyButton", Localize("buy"), MenuPalette::Play, {440.0f, 120.0f}, 60.0f);
    (void)AddButtonIcon(*card.BuyButton, "menu_buy");
    Place(*card.BuyButton, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 48.0f}, {440.0f, 120.0f});
    return card;
}

} // namespace

void BuildShopScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes)
{
    MenuCanvas canvas = MakeMenuCanvas(ui, "UpgradeModifiersScreen", 10);
    Engine::SceneObject& object = build.Scene.CreateObject("UpgradeModifiersScreen");
    object.AddComponent<CanvasOwner>().Canvas = &canvas.Canvas;
    Engine::Image& backdrop = AddPanel(canvas.Group, "Backdrop", {0.05f, 0.06f, 0.09f, 1.0f}, 0.0f);
    Fill(backdrop);
    Engine::Text& title = AddLabel(canvas.Group, "Title", Localize("upgrades"), 88.0f);
    title.Color = MenuPalette::Accent;
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -44.0f}, {900.0f, 120.0f});
    Engine::Button& back = AddButton(canvas.Group, "BackButton", Localize("back"), MenuPalette::Neutral, {260.0f, 100.0f});
    Place(back, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {56.0f, -48.0f}, {260.0f, 100.0f});
    (void)AddButtonIcon(back, "menu_back");
    // The action holds a reference to the scene controller, which must therefore outlive this
    // button.
    object.AddComponent<ButtonAction>().Bind(&back, [&scenes] { scenes.ExitToMainMenu(); });
    // The back key leaves the shop as its back button does (with the button's click sound).
    (void)object.AddComponent<OnKeyPressed>().Pressed.AddListener([&back] { (void)back.Click(); });
    AddMoneyCounter(object, canvas.Group);

    auto& list = canvas.Group.AddChild<Engine::ScrollView>("UpgradeList");
    // The same top and bottom as the detail card, over the left 60 percent: x 60 to 1152 on the
    // reference, so its right edge meets the card's left one. Change the two placements together.
    Place(list, {0.0f, 0.0f}, {0.6f, 1.0f}, {0.5f, 0.5f}, {30.0f, -70.0f}, {-60.0f, -260.0f});
    // With this spacing and padding four cards take 8 + 600 + 48 + 8 = 664 of the list's 820; five
    // take 830, so the fifth is where scrolling begins.
    list.Content().Spacing = 16.0f;
    list.Content().Padding = {8.0f, 8.0f, 8.0f, 8.0f};
    object.AddComponent<PlatformScrollRect>().Bind(&list);

    auto& screen = object.AddComponent<UpgradeModifiersScreen>();
    screen.ContentRoot = &list.Content();
    // The screen is given the builder itself, not a finished card, so no list card exists yet at
    // this point; the detail card below is built once, right here.
    screen.ModifierTemplate = BuildListCard;
    screen.SelectedUpgradeModifierShopCard = &BuildDetailCard(build.Scene, canvas.Group);
    Engine::Text& notice = AddLabel(canvas.Group, "Notice", "", 42.0f);
    notice.Color = MenuPalette::Accent;
    Place(notice, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {-80.0f, 60.0f});
    screen.Notice = &notice;
    // Stays last, so that the object has all its components and the screen all the fields set
    // above when this runs.
    Authoring::SetUp(object);
}

} // namespace Zelvorin::Vostremar
