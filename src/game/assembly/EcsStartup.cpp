#include "game/assembly/EcsStartup.h"

#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/assembly/SystemLists.h"

#include <chrono>

namespace Zelvorin::Vostremar {

using Engine::Ecs::Systems;

void EcsStartup::Start()
{
    auto& world = EcsWorlds::Game();

    _updateSystems = std::make_unique<Systems>(world);
    AddUpdateSystems(*_updateSystems);
    EcsInjector::InjectData(*_updateSystems).Init();

    _lateSystems = std::make_unique<Systems>(world);
    AddLateSystems(*_lateSystems);
    EcsInjector::InjectData(*_lateSystems).Init();

    _fixedSystems = std::make_unique<Systems>(world);
    AddFixedSystems(*_fixedSystems);
    EcsInjector::InjectData(*_fixedSystems).Init();
}

namespace {

// Runs a list, measuring its real time when asked.
void RunList(Systems* systems, bool measure, double& seconds)
{
    if (!systems)
        return;
    if (!measure) {
        systems->Run();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    systems->Run();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

void EcsStartup::Update() { RunList(_updateSystems.get(), MeasureLists, _updateListSeconds); }

void EcsStartup::LateUpdate() { RunList(_lateSystems.get(), MeasureLists, _lateListSeconds); }

void EcsStartup::FixedUpdate()
{
    if (_fixedSystems)
        _fixedSystems->Run();
}

void EcsStartup::OnDestroy()
{
    if (_updateSystems) {
        _updateSystems->Destroy();
        _updateSystems.reset();
    }
    if (_lateSystems) {
        _lateSystems->Destroy();
        _lateSystems.reset();
    }
    if (_fixedSystems) {
        _fixedSystems->Destroy();
        _fixedSystems.reset();
    }
    EcsWorlds::Destroy();
}

} // namespace Zelvorin::Vostremar
