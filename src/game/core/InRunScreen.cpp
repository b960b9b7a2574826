/*
 * Finds the run's overlay screens by filtering the injector's registered objects by type. Nothing
 * is cached, so each call walks the registrations afresh.
 */
#include "game/core/InRunScreen.h"

#include "foundation/Bridge/EcsInjector.h"

namespace Zelvorin::Vostremar {

std::vector<const InRunScreen*> RegisteredInRunScreens()
{
    std::vector<const InRunScreen*> screens;
    for (const Engine::Component* object : EcsInjector::InjectedObjects())
        if (const auto* screen = dynamic_cast<const InRunScreen*>(object))
            screens.push_back(screen);
    return screens;
}

const InRunScreen* RegisteredInRunScreen(InRunScreenKind kind)
{
    // If two screens share a kind, the first in the injector's order wins.
    for (const InRunScreen* screen : RegisteredInRunScreens())
        if (screen->Kind() == kind)
            return screen;
    return nullptr;
}

} // namespace Zelvorin::Vostremar
