/*
 * Turns requests for the settings into an opening of the settings window, and mirrors in the game
 * world, as a marker entity, whether one of the listed windows is up. Several requests in one
 * frame open the window once.
 */
#include "game/menus/RunSettings.h"

#include "engine/ecs/World.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/RequestComponents.h"
#include "game/menus/MenuWindows.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

void RunSettings::Update()
{
    if (!EcsWorlds::Exists())
        return;
    Engine::Ecs::World& world = EcsWorlds::Game();
    // Destroying while walking is safe: the walk applies it when it ends.
    bool asked = false;
    for (const Entity request : world.GetFilter(Inc<OpenSettingsRequest> {}).Each()) {
        world.DelEntity(request);
        asked = true;
    }
    if (asked && Settings)
        Settings->Show();
    const bool up = AnyWindowUp();
    Engine::Ecs::Filter& marks = world.GetFilter(Inc<SettingsOverRun> {});
    // Counting first keeps it to one marker, not a new one every frame.
    if (up && world.GetPool<SettingsOverRun>().Count() == 0)
        world.GetPool<SettingsOverRun>().Replace(world.NewEntity(), SettingsOverRun {});
    if (!up)
        for (const Entity mark : marks.Each())
            world.DelEntity(mark);
}

bool RunSettings::AnyWindowUp() const
{
    // The flag covers a window whose alpha has yet to rise, the alpha one still fading out.
    for (const MenuWindow* window : Over)
        if (window && (window->IsShown || window->IsVisible()))
            return true;
    return false;
}

} // namespace Zelvorin::Vostremar
