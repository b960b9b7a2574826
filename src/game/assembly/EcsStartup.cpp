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

    // Sized once, so a measured frame allocates nothing.
    _updateSystemSeconds.assign(_updateSystems->All().size(), 0.0);
    _lateSystemSeconds.assign(_lateSystems->All().size(), 0.0);
}

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs the systems of a list one by one, as Systems::Run does, timing each of them.
void RunEachMeasured(Systems& systems, std::vector<double>& seconds)
{
    const auto& all = systems.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto start = Clock::now();
        all[i]->Run(systems);
        if (i < seconds.size())
            seconds[i] = SecondsSince(start);
    }
}

// Runs a list, measuring its real time (and each system's) when asked.
void RunList(Systems* systems, bool measure, std::vector<double>* perSystem, double& seconds)
{
    if (!systems)
        return;
    if (!measure && !perSystem) {
        systems->Run();
        return;
    }
    const auto start = Clock::now();
    if (perSystem)
        RunEachMeasured(*systems, *perSystem);
    else
        systems->Run();
    seconds = SecondsSince(start);
}

} // namespace

void EcsStartup::Update()
{
    RunList(_updateSystems.get(), MeasureLists, MeasureSystems ? &_updateSystemSeconds : nullptr, _updateListSeconds);
}

void EcsStartup::LateUpdate()
{
    RunList(_lateSystems.get(), MeasureLists, MeasureSystems ? &_lateSystemSeconds : nullptr, _lateListSeconds);
}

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
