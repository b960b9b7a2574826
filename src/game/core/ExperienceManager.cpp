#include "game/core/ExperienceManager.h"

#include "foundation/Bridge/EcsInjector.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Zelvorin::Vostremar {

int ExperienceManager::GetRequiredExperience(int level)
{
    // Worked in 64 bits so a huge level cannot overflow into a negative requirement.
    const std::int64_t n = level;
    const std::int64_t required = (std::max<std::int64_t>(n - 1, 0) * 10 + 50) * n + 100;
    return static_cast<int>(std::clamp<std::int64_t>(required, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void ExperienceManager::Awake() { EcsInjector::AddInjection(this); }

void ExperienceManager::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
