#pragma once

#include "engine/ecs/Systems.h"

// The registration classes: each appends its subsystem's systems to a list, in the order the
// schedule fixes, and returns the list so that calls chain. EcsStartup calls them.
namespace Zelvorin::Vostremar {

using Engine::Ecs::Systems;

struct PlayerSystems {
    static Systems& AddUpdatePlayerSystems(Systems& systems);
    static Systems& AddLatePlayerSystems(Systems& systems);
    static Systems& AddFixedPlayerSystems(Systems& systems);
};

struct ItemSystems {
    static Systems& AddUpdateItemSystems(Systems& systems);
};

struct WeaponSystems {
    static Systems& AddWeaponSystems(Systems& systems);
};

struct GameSystems {
    static Systems& AddGameSystems(Systems& systems);
};

struct EnemySystems {
    static Systems& AddEnemySystems(Systems& systems);
};

struct LevelSystems {
    static Systems& AddLevelSystems(Systems& systems);
};

struct CommonSystems {
    static Systems& AddCommonSystems(Systems& systems);
};

struct DrawSystems {
    static Systems& AddDrawSystems(Systems& systems);
};

} // namespace Zelvorin::Vostremar
