/*
 * Copies a finished run's totals from the session into a RunRecord for the game services.
 * HeldWeapon finds a catalogue entry of the kind Record accepts, going from the shooter to its
 * weapon entity and on to that entity's data.
 */
#include "game/core/RunHistoryReport.h"

#include "engine/gameservices/GameServices.h"
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameSession.h"
#include "game/core/WeaponComponents.h"

#include <string>

namespace Zelvorin::Vostremar {

void RunHistoryReport::Awake() { EcsInjector::AddInjection(this); }

void RunHistoryReport::OnDestroy() { EcsInjector::RemoveInjection(this); }

void RunHistoryReport::Record(const GameSession& session, const BaseWeapon* weapon) const
{
    auto* services = GetRuntime().GetService<Engine::GameServices>();
    if (!services)
        return;
    Engine::RunRecord run;
    run.SurvivedSeconds = session.UnscaledTime;
    run.Level = session.Level;
    run.Kills = session.Kills;
    // Stores the title's localization key rather than translated text; a run without a weapon gets
    // an empty string.
    run.Weapon = weapon ? weapon->LocalizedTitleKey : std::string();
    run.Money = session.CollectedMoney;
    services->RecordRun(std::move(run));
}

BaseWeapon* HeldWeapon(Engine::Ecs::World& world, Engine::Ecs::Entity shooter)
{
    const Shooter* link = world.GetPool<Shooter>().TryGet(shooter);
    if (!link || !link->HasWeapon)
        return nullptr;
    Engine::Ecs::Entity weapon = Engine::Ecs::NullEntity;
    // The link is a packed entity, so unpacking fails if the weapon has since been destroyed, and
    // the shooter then counts as holding none.
    if (!world.Unpack(link->WeaponEntity, weapon))
        return nullptr;
    const Weapon* record = world.GetPool<Weapon>().TryGet(weapon);
    return record ? record->Data : nullptr;
}

} // namespace Zelvorin::Vostremar
