// The HUD's widgets are laid out in the order the panel's authoring reads them: the health bar
// and the experience bar are the first two sliders of the tree, the run time, money and level
// the first three labels; the gauges and the message line come after them.
#include "game/assembly/PlayerHudObjects.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "foundation/Bridge/MonoProvider.h"
#include "foundation/Localization/Localization.h"
#include "foundation/Utilities/SafeArea.h"
#include "game/core/SceneBuild.h"
#include "game/player/PlayerCharacteristicsUI.h"
#include "game/player/ControlsHint.h"
#include "game/player/OffscreenMarkers.h"
#include "game/player/PlayerLevelUpInfo.h"
#include "game/core/SessionFormat.h"
#include "game/core/SessionUi.h"

#include <array>
#include <string_view>

namespace Zelvorin::Vostremar {

namespace {

using SessionUi::Label;
using SessionUi::Place;
using SessionUi::Stretch;

constexpr glm::vec2 TopLeft {0.0f, 1.0f};
constexpr glm::vec2 Top {0.5f, 1.0f};
constexpr glm::vec2 TopRight {1.0f, 1.0f};

Engine::Slider& Bar(Engine::Widget& parent, const char* name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
    Engine::UiColor fill)
{
    auto& bar = parent.AddChild<Engine::Slider>(name);
    Place(bar, anchor, offset, size);
    bar.FillColor = fill;
    bar.CornerRadius = size.y * 0.5f;
    return bar;
}

void AddBarsAndLabels(Engine::Widget& root)
{
    Bar(root, "HealthBar", TopLeft, {48.0f, -40.0f}, {256.0f, 30.0f}, {0.86f, 0.20f, 0.22f, 1.0f}).SetValue(1.0f);
    Bar(root, "ExperienceBar", Top, {0.0f, -24.0f}, {960.0f, 22.0f}, {0.30f, 0.78f, 0.96f, 1.0f});

    auto& time = Label(root, "SessionTime", "00:00", 52.0f);
    Place(time, Top, {0.0f, -56.0f}, {320.0f, 64.0f});
    auto& money = Label(root, "CollectedMoney", SessionFormat::Money(0), 44.0f, Engine::TextAlignment::Right);
    Place(money, TopRight, {-48.0f, -36.0f}, {360.0f, 56.0f});
    money.Color = SessionUi::AccentColor;

    auto& badge = root.AddChild<Engine::Image>("LevelBadge");
    Place(badge, Top, {-520.0f, -6.0f}, {64.0f, 64.0f});
    badge.Circle = true;
    badge.Color = {0.14f, 0.40f, 0.62f, 1.0f};
    badge.OutlineColor = {0.30f, 0.78f, 0.96f, 1.0f};
    badge.OutlineThickness = 3.0f;
    badge.RaycastTarget = false;
    Stretch(Label(badge, "Level", "1", 36.0f));
}

struct GaugeSlot {
    PlayerCharacteristicsUpgradeElement* PlayerCharacteristicsUpgradesUI::*Field;
    std::string_view Name;     // of the row and its object
    std::string_view TitleKey; // the upgrade's title in the localization table
    Engine::UiColor Color;
};

constexpr std::array<GaugeSlot, 10> Gauges {{
    {&PlayerCharacteristicsUpgradesUI::HealthUpgrade, "Health", "upgrade_health_title", {0.86f, 0.20f, 0.22f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::SpeedUpgrade, "Speed", "upgrade_speed_title", {0.35f, 0.85f, 0.45f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::DamageUpgrade, "Damage", "upgrade_damage_title", {0.95f, 0.45f, 0.15f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::MagnetUpgrade, "Magnet", "upgrade_magnet_title", {0.70f, 0.40f, 0.95f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::ShieldUpgrade, "Shield", "upgrade_shield_title", {0.30f, 0.65f, 0.95f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::ExperienceUpgrade, "Experience", "upgrade_experience_title", {0.30f, 0.78f, 0.96f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::GreedUpgrade, "Greed", "upgrade_greed_title", {0.96f, 0.75f, 0.20f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::PenetrationUpgrade, "Penetration", "upgrade_penetration_title", {0.80f, 0.80f, 0.85f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::ProjectileSizeUpgrade, "Bullet size", "upgrade_projectile_size_title", {0.95f, 0.60f, 0.70f, 1.0f}},
    {&PlayerCharacteristicsUpgradesUI::ProjectileSpeedUpgrade, "Bullet speed", "upgrade_projectile_speed_title", {0.95f, 0.90f, 0.45f, 1.0f}},
}};

void AddGauges(Engine::Scene& scene, Engine::SceneObject& hud, Engine::Widget& root)
{
    Engine::SceneObject& holder = scene.CreateObject("Upgrades", &hud);
    auto& upgrades = holder.AddComponent<PlayerCharacteristicsUpgradesUI>();
    auto& column = root.AddChild<Engine::LayoutGroup>("Upgrades", Engine::UiAxis::Vertical);
    Place(column, TopLeft, {48.0f, -88.0f}, {340.0f, 440.0f});
    column.Spacing = 6.0f;
    column.CrossAlignment = Engine::LayoutAlignment::Start;
    for (const GaugeSlot& slot : Gauges) {
        auto& row = column.AddChild<Engine::Widget>(std::string(slot.Name));
        row.SizeDelta = {340.0f, 34.0f};
        auto& caption = Label(row, "Caption", Localization::Localize(slot.TitleKey), 22.0f, Engine::TextAlignment::Left);
        Place(caption, {0.0f, 0.5f}, {0.0f, 0.0f}, {150.0f, 30.0f});
        auto& bar = Bar(row, "Level", {1.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 16.0f}, slot.Color);
        bar.SetWholeNumbers(true);
        bar.SetMaxValue(5.0f);
        row.SetActive(false);
        auto& element = scene.CreateObject(std::string(slot.Name), &holder).AddComponent<PlayerCharacteristicsUpgradeElement>();
        element.Bind(row);
        upgrades.*slot.Field = &element;
    }
}

void AddMessageLine(Engine::Scene& scene, Engine::SceneObject& hud, Engine::Widget& root)
{
    auto& info = scene.CreateObject("LevelUpInfo", &hud).AddComponent<PlayerLevelUpInfo>();
    auto& message = root.AddChild<Engine::Widget>("Message");
    Place(message, {0.5f, 0.0f}, {0.0f, 200.0f}, {960.0f, 76.0f});
    auto& background = message.AddChild<Engine::Image>("Background");
    Stretch(background);
    background.Color = {0.0f, 0.0f, 0.0f, 0.0f};
    background.CornerRadius = 24.0f;
    background.RaycastTarget = false;
    auto& text = Label(message, "Text", "", 40.0f);
    Stretch(text);
    text.Color = {1.0f, 1.0f, 1.0f, 0.0f};
    info.Message = &message;
    info.MessageBackground = &background;
    info.MessageText = &text;
}

// Added after the widgets the panel finds by order, so that those keep their places: the
// health figure sits on the left of the health bar; kills and the weapon in hand stand below
// the money, clear of the pause button.
void AddFightReadouts(Engine::Widget& root, PlayerCharacteristicsUI& panel)
{
    auto& health = Label(root, "HealthFigure", "", 24.0f, Engine::TextAlignment::Left);
    Place(health, TopLeft, {62.0f, -40.0f}, {240.0f, 30.0f});
    auto& kills = Label(root, "Kills", "", 34.0f, Engine::TextAlignment::Right);
    Place(kills, TopRight, {-200.0f, -96.0f}, {360.0f, 44.0f});
    auto& weapon = Label(root, "WeaponInHand", "", 30.0f, Engine::TextAlignment::Right);
    Place(weapon, TopRight, {-200.0f, -142.0f}, {520.0f, 40.0f});
    weapon.Color = {0.86f, 0.90f, 0.96f, 1.0f};
    panel.HealthLabel = &health;
    panel.KillsLabel = &kills;
    panel.WeaponLabel = &weapon;
}

// The off-screen markers: a canvas of their own over the HUD's panels, with a fixed set of
// small warm dots ringed in dark so they read on any ground.
void AddOffscreenMarkers(Engine::Scene& scene, Engine::UiContext& ui)
{
    constexpr int MarkerCount = 48;
    Engine::Canvas& canvas = ui.CreateCanvas("OffscreenMarkers", 1);
    std::vector<Engine::Image*> markers;
    markers.reserve(MarkerCount);
    for (int i = 0; i < MarkerCount; ++i) {
        auto& marker = canvas.Root().AddChild<Engine::Image>("Marker");
        marker.AnchorMin = marker.AnchorMax = {0.0f, 1.0f};
        marker.SizeDelta = {34.0f, 34.0f};
        marker.Circle = true;
        marker.Color = {0.96f, 0.36f, 0.22f, 1.0f};
        marker.OutlineColor = {0.08f, 0.05f, 0.04f, 0.9f};
        marker.OutlineThickness = 4.0f;
        marker.RaycastTarget = false;
        markers.push_back(&marker);
    }
    scene.CreateObject("OffscreenMarkers").AddComponent<OffscreenMarkers>().Bind(canvas, std::move(markers));
}

// The controls hint: a dark panel of four lines under the run clock, clear of the character
// at the screen's centre.
void AddControlsHint(Engine::Scene& scene, Engine::UiContext& ui)
{
    Engine::Canvas& canvas = ui.CreateCanvas("ControlsHint", 2);
    auto& group = canvas.Root().AddChild<Engine::CanvasGroup>("Fade");
    Stretch(group);
    group.BlocksRaycasts = false;
    auto& panel = group.AddChild<Engine::Image>("Panel");
    Place(panel, {0.5f, 1.0f}, {0.0f, -225.0f}, {900.0f, 260.0f});
    panel.Color = {0.05f, 0.06f, 0.09f, 0.78f};
    panel.CornerRadius = 26.0f;
    panel.RaycastTarget = false;
    std::array<Engine::Text*, ControlsHint::LineCount> lines {};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto& line = Label(panel, "Line" + std::to_string(i), "", 40.0f);
        Place(line, {0.5f, 1.0f}, {0.0f, -46.0f - 56.0f * static_cast<float>(i)}, {840.0f, 52.0f});
        lines[i] = &line;
    }
    scene.CreateObject("ControlsHint").AddComponent<ControlsHint>().Bind(canvas, group, lines);
}

} // namespace

Engine::SceneObject* AddPlayerHudObjects(SceneBuild& build)
{
    auto* ui = build.Runtime.GetService<Engine::UiContext>();
    if (!ui)
        return nullptr;
    Engine::Canvas& canvas = ui->CreateCanvas("PlayerHud", 0);
    // Every panel of the HUD lies inside the screen's safe area, clear of a phone's notch and
    // rounded corners; where the screen has none, the area is the whole canvas.
    Engine::Widget& root = canvas.Root().AddChild<Engine::Widget>(HudSafeAreaName);
    Stretch(root);

    Engine::SceneObject& hud = build.Scene.CreateObject("PlayerCharacteristicsUI");
    hud.AddComponent<OwnedCanvas>().Value = &canvas;
    hud.AddComponent<SafeArea>().Bind(&root);
    auto& panel = hud.AddComponent<PlayerCharacteristicsUI>();
    AddBarsAndLabels(root);
    AddGauges(build.Scene, hud, root);
    AddMessageLine(build.Scene, hud, root);
    panel.Bind(root);
    AddFightReadouts(root, panel);
    Authoring::SetUp(hud);
    AddOffscreenMarkers(build.Scene, *ui);
    AddControlsHint(build.Scene, *ui);
    return &hud;
}

} // namespace Zelvorin::Vostremar
