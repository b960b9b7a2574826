/*
 * Copies the state of the player entity and the run into the HUD widgets. Inject stores the world,
 * its filters and the shared objects, so it must come before Run. Each Run finds the HUD, empties
 * the message requests and then overwrites the widgets with current values. Nearly every source
 * and widget is optional: a missing one leaves its part of the HUD as it was.
 */
#include "game/player/UpdatePlayerUISystem.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSession.h"
#include "game/core/GameUpgrades.h"
#include "game/core/PlayerComponents.h"
#include "game/core/RequestComponents.h"
#include "game/core/SessionFormat.h"
#include "game/player/PlayerCharacteristicsUI.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerLevelUpInfo.h"

#include <string>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Exc;
using Engine::Ecs::Inc;

namespace {

// Does nothing if either side is null, so a HUD may leave out gauges and a run may lack upgrades.
void Gauge(PlayerCharacteristicsUpgradeElement* element, const BaseUpgrade* upgrade)
{
    if (!element || !upgrade)
        return;
    element->SetCurrentValue(upgrade->SessionLevel);
    element->SetMaxValue(upgrade->MaxSessionLevel);
}

} // namespace

void UpdatePlayerUISystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _players = &_world->GetFilter(Inc<Player> {}, Exc<> {});
    _gameSession = injector.Get<GameSession>();
    _playerController = injector.Get<PlayerController>();
    _messages = &_world->GetFilter(Inc<HudMessage> {}, Exc<> {});
    _gameUpgrades = injector.Get<GameUpgrades>();
}

PlayerCharacteristicsUI* UpdatePlayerUISystem::FindUI()
{
    // The controller's HUD is asked for on every call and takes precedence over the cached search
    // result, so a HUD assigned to the controller later is picked up.
    if (_playerController && _playerController->playerCharacteristicsUI)
        return _playerController->playerCharacteristicsUI;
    // The HUD lives as long as the scene, and so does this system: one search is enough.
    if (!_sceneUI && _gameSession)
        _sceneUI = _gameSession->GetScene().FindFirst<PlayerCharacteristicsUI>();
    return _sceneUI;
}

void UpdatePlayerUISystem::Run(Engine::Ecs::Systems&)
{
    PlayerCharacteristicsUI* ui = FindUI();
    // Runs before the null check on the HUD because the requests have to be removed even when
    // there is nowhere to show them; otherwise they would pile up in the world.
    PassMessages(ui ? ui->LevelUpInfo : nullptr);
    if (!ui)
        return;
    // With no player entity the widgets keep the values written last.
    for (Entity player : _players->Each()) {
        if (const Health* health = _world->GetPool<Health>().TryGet(player))
            WriteHealth(*ui, *health);
        if (const Experience* experience = _world->GetPool<Experience>().TryGet(player))
            WriteExperience(*ui, *experience);
        if (_gameSession && ui->SessionTimeLabel)
            ui->SessionTimeLabel->Value = SessionFormat::Clock(_gameSession->UnscaledTime);
        const Money* money = _world->GetPool<Money>().TryGet(player);
        if (money && ui->CollectedMoneyLabel)
            ui->CollectedMoneyLabel->Value = SessionFormat::Money(money->Value);
        if (_gameUpgrades)
            WriteUpgrades(*ui, *_gameUpgrades);
        // Without a run record the kill count passed on is 0.
        _readouts.Write(*ui, *_world, player, _gameSession ? _gameSession->Kills : 0);
    }
}

// Every HudMessage request goes to the message line and is removed; without a HUD (a run
// with no UI) the requests are removed all the same.
void UpdatePlayerUISystem::PassMessages(PlayerLevelUpInfo* line)
{
    auto& messages = _world->GetPool<HudMessage>();
    for (Entity request : _messages->Each()) {
        if (line)
            line->Show(messages.Get(request).Text);
        // Counts only messages that were really handed to a line, not those dropped for want of a
        // HUD.
        if (line && _gameSession)
            _gameSession->HudMessages += 1;
        // Deleted after its text has been read, so each message is shown once.
        _world->DelEntity(request);
    }
}

// The fill is the share of health left, while the width grows with the maximum. At 75 of 150 the
// bar is half full and 1.5 times HealthBarWidthPerHundred wide. Max is a divisor and has to be
// above zero.
void UpdatePlayerUISystem::WriteHealth(PlayerCharacteristicsUI& ui, const Health& health)
{
    if (!ui.HealthBar)
        return;
    ui.HealthBar->SetValue(health.Current / health.Max);
    ui.HealthBar->SetSizeWithCurrentAnchors(Engine::UiAxis::Horizontal,
        health.Max / 100.0f * PlayerCharacteristicsUI::HealthBarWidthPerHundred);
}

void UpdatePlayerUISystem::WriteExperience(PlayerCharacteristicsUI& ui, const Experience& experience)
{
    if (ui.ExperienceBar)
        ui.ExperienceBar->SetValue(experience.Current / experience.Max);
    // Levels are stored from 0 and shown from 1, so a new player reads "1".
    if (ui.LevelLabel)
        ui.LevelLabel->Value = std::to_string(experience.Level + 1);
}

// Pairs each gauge with the upgrade of the same name. A new upgrade needs its own line here as
// well as a gauge in PlayerCharacteristicsUpgradesUI.
void UpdatePlayerUISystem::WriteUpgrades(PlayerCharacteristicsUI& ui, const GameUpgrades& upgrades)
{
    const PlayerCharacteristicsUpgradesUI* gauges = ui.Upgrades;
    if (!gauges)
        return;
    Gauge(gauges->HealthUpgrade, upgrades.HealthUpgrade);
    Gauge(gauges->SpeedUpgrade, upgrades.SpeedUpgrade);
    Gauge(gauges->DamageUpgrade, upgrades.DamageUpgrade);
    Gauge(gauges->MagnetUpgrade, upgrades.MagnetUpgrade);
    Gauge(gauges->ShieldUpgrade, upgrades.ShieldUpgrade);
    Gauge(gauges->ExperienceUpgrade, upgrades.ExperienceUpgrade);
    Gauge(gauges->GreedUpgrade, upgrades.GreedUpgrade);
    Gauge(gauges->PenetrationUpgrade, upgrades.PenetrationUpgrade);
    Gauge(gauges->ProjectileSizeUpgrade, upgrades.ProjectileSizeUpgrade);
    Gauge(gauges->ProjectileSpeedUpgrade, upgrades.ProjectileSpeedUpgrade);
}

} // namespace Zelvorin::Vostremar
