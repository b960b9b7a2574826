/*
 * Runs the game's systems as three lists over one shared world, each list filled, injected and
 * initialised in Start and then run from the matching frame step. The update and late lists can be
 * timed system by system; the fixed list is never timed. OnDestroy takes the lists down before the
 * world they were built on.
 */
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
    // Sized only once the list is filled, so that each system has its own slot; the timed run
    // writes into these slots without growing them.
    _updateSystemSeconds.assign(_updateSystems->All().size(), 0.0);

    _lateSystems = std::make_unique<Systems>(world);
    AddLateSystems(*_lateSystems);
    EcsInjector::InjectData(*_lateSystems).Init();
    _lateSystemSeconds.assign(_lateSystems->All().size(), 0.0);

    _fixedSystems = std::make_unique<Systems>(world);
    AddFixedSystems(*_fixedSystems);
    EcsInjector::InjectData(*_fixedSystems).Init();
}

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a list one system at a time, in its order, measuring each one: the same work as
// Systems::Run, with a clock read between the systems.
void RunListBySystem(Systems& systems, std::span<double> perSystem, double& seconds)
{
    // One clock read closes a system's span and opens the next, so no time falls between them:
    // reads at 0, 2 and 5 ms give 2 and 3 ms. The total takes a later read of its own, so it also
    // covers the end of the loop.
    const auto start = std::chrono::steady_clock::now();
    auto before = start;
    std::size_t index = 0;
    for (const auto& system : systems.All()) {
        system->Run(systems);
        const auto after = std::chrono::steady_clock::now();
        // A span shorter than the list leaves the extra systems untimed, but they still run.
        if (index < perSystem.size())
            perSystem[index++] = std::chrono::duration<double>(after - before).count();
        before = after;
    }
    seconds = SecondsSince(start);
}

} // namespace

void EcsStartup::Update()
{
    if (!_updateSystems)
        return;
    if (MeasureLists)
        RunListBySystem(*_updateSystems, _updateSystemSeconds, _updateListSeconds);
    else
        _updateSystems->Run();
}

void EcsStartup::LateUpdate()
{
    if (!_lateSystems)
        return;
    if (MeasureLists)
        RunListBySystem(*_lateSystems, _lateSystemSeconds, _lateListSeconds);
    else
        _lateSystems->Run();
}

void EcsStartup::FixedUpdate()
{
    if (_fixedSystems)
        _fixedSystems->Run();
}

void EcsStartup::OnDestroy()
{
    // The reset leaves a null pointer, which the frame steps test before they run a list, and a
    // second call passes over it.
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
