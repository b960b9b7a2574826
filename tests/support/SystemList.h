#pragma once

#include "engine/ecs/Systems.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Bridge/EcsWorlds.h"

#include <memory>

namespace VostremarTest {

// The systems under test in one list on the game world, injected as the game's lists are and
// run by hand. Declared last in a rig, so that it goes first: the list, then the game world,
// and the next test starts with an empty one.
class SystemList {
public:
    SystemList() = default;
    ~SystemList()
    {
        Stop();
        Zelvorin::EcsWorlds::Destroy();
    }
    SystemList(const SystemList&) = delete;
    SystemList& operator=(const SystemList&) = delete;

    // Builds the list of the given systems, in this order, and initialises it.
    template <class... S>
    void Start()
    {
        _systems = std::make_unique<Engine::Ecs::Systems>(Zelvorin::EcsWorlds::Game());
        (_systems->Add<S>(), ...);
        Zelvorin::EcsInjector::InjectData(*_systems).Init();
    }
    // Runs the list once; nothing before Start or after Stop.
    void Run()
    {
        if (_systems)
            _systems->Run();
    }
    // Drops the list (as leaving the scene does); the world stays.
    void Stop() { _systems.reset(); }
    [[nodiscard]] bool Started() const { return _systems != nullptr; }

private:
    std::unique_ptr<Engine::Ecs::Systems> _systems;
};

} // namespace VostremarTest
