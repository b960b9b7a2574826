#pragma once

#include "engine/ecs/Systems.h"

// The game's three system lists, and the registration classes that fill them. The whole
// schedule is written in SystemLists.cpp, in the order the systems run.
namespace Zelvorin::Vostremar {

using Engine::Ecs::Systems;

// The per-frame list: the pull of scene poses, every game system of the frame, the push back.
Systems& AddUpdateSystems(Systems& systems);
// The late list, run after every other per-frame step: camera, HUD, experience and drawing.
Systems& AddLateSystems(Systems& systems);
// The fixed-step list (the game has no fixed-step systems).
Systems& AddFixedSystems(Systems& systems);

// Each registration class appends its subsystem's systems in schedule order and returns the
// list, so that calls chain.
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
