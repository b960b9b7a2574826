#pragma once

#include "engine/scene/Runtime.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/DebugManager.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"
#include "support/FrameStep.h"
#include "support/SystemList.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace VostremarTest {

// A run's managers on one object (the profile kept in memory, the run record, the development
// keys' manager, idle outside a development run), the game world and the systems under test
// in one list. Frames are driven by hand: the runtime's frame, then the list.
struct RunRig {
    Engine::Runtime Runtime;
    Zelvorin::Vostremar::GameData* Profile = nullptr;
    Zelvorin::Vostremar::GameSession* Session = nullptr;
    Zelvorin::Vostremar::DebugManager* Debug = nullptr;
    SystemList Systems;

    RunRig()
    {
        Engine::SceneObject& managers = Runtime.GetScene().CreateObject("Managers");
        Profile = &managers.AddComponent<Zelvorin::Vostremar::GameData>();
        Session = &managers.AddComponent<Zelvorin::Vostremar::GameSession>();
        Debug = &managers.AddComponent<Zelvorin::Vostremar::DebugManager>();
        Runtime.GetScene().Birth(managers);
    }
    RunRig(const RunRig&) = delete;
    RunRig& operator=(const RunRig&) = delete;

    template <class... S>
    void Start()
    {
        Systems.Start<S...>();
    }
    void Step(double seconds = FrameSeconds)
    {
        Runtime.Frame(seconds);
        Systems.Run();
    }
    void StepFor(double seconds, double frame = FrameSeconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += frame)
            Step(frame);
    }

    [[nodiscard]] static Engine::Ecs::World& World() { return Zelvorin::EcsWorlds::Game(); }
    template <class T>
    [[nodiscard]] T& Get(Engine::Ecs::Entity entity) const
    {
        return World().GetPool<T>().Get(entity);
    }
    template <class T>
    [[nodiscard]] bool Has(Engine::Ecs::Entity entity) const
    {
        return World().GetPool<T>().Has(entity);
    }
    // Entities (requests among them) that carry component T now.
    template <class T>
    [[nodiscard]] static std::size_t Count()
    {
        return World().GetPool<T>().Count();
    }

    // A player entity without a scene object: where it stands and its health.
    Engine::Ecs::Entity AddPlayer(const glm::vec3& position = glm::vec3(0.0f), float health = 100.0f, float maxHealth = 100.0f)
    {
        const Engine::Ecs::Entity player = World().NewEntity();
        World().GetPool<Zelvorin::EcsTransform>().Replace(player, Zelvorin::EcsTransform {position});
        World().GetPool<Zelvorin::Vostremar::Player>().Replace(player, {});
        World().GetPool<Zelvorin::Vostremar::Health>().Replace(player, Zelvorin::Vostremar::Health {health, maxHealth});
        return player;
    }
};

} // namespace VostremarTest
