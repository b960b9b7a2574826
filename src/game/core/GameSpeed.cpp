// The engine cannot remove a single component from its object, so a later copy "destroys
// itself" by switching itself off for good: it never registers and never becomes Instance.
#include "game/core/GameSpeed.h"

#include "foundation/Bridge/EcsInjector.h"

namespace Zelvorin::Vostremar {

void GameSpeed::Awake()
{
    if (Instance && Instance != this) {
        _duplicate = true;
        SetEnabled(false);
        return;
    }
    Instance = this;
    EcsInjector::AddInjection(this);
}

void GameSpeed::OnDestroy()
{
    if (Instance != this)
        return;
    Instance = nullptr;
    EcsInjector::RemoveInjection(this);
}

} // namespace Zelvorin::Vostremar
