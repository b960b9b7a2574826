/*
 * Rebuilds a row of toggles from scratch on each Setup, destroying the old marks first so that
 * repeated calls do not pile them up.
 */
#include "game/items/LevelIndicatorLayout.h"

#include "engine/ui/Widgets.h"

namespace Zelvorin::Vostremar {

void LevelIndicatorLayout::Setup(int activeCount, int totalCount)
{
    for (Engine::Toggle* indicator : Indicators)
        if (indicator)
            indicator->Destroy();
    Indicators.clear();
    if (!Template || !Root)
        return;
    for (int i = 0; i < totalCount; ++i) {
        Engine::Toggle& mark = Template(*Root);
        mark.SetActive(true);
        // With 2 of 5 active, marks 0 and 1 are on and 2 to 4 off.
        mark.SetIsOnWithoutNotify(i < activeCount);
        Indicators.push_back(&mark);
    }
}

} // namespace Zelvorin::Vostremar
