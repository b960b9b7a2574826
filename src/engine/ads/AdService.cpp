/*
 * Turns the public advertising calls into calls on one shared AdCore, which holds the settings,
 * queue and spot. The service is its lasting owner: advertisements get a weak reference, so
 * destroying the service makes their later Load and Show calls do nothing.
 */
#include "engine/ads/AdService.h"

#include "engine/ads/AdCore.h"

#include <array>
#include <utility>

namespace Engine {

std::optional<AdMode> ParseAdMode(std::string_view name)
{
    // Names match whole and case-sensitively: "reward" gives WatchToEnd, while "Reward" falls
    // through to nullopt.
    constexpr std::array modes = {
        std::pair{std::string_view("interactive"), AdMode::Interactive},
        std::pair{std::string_view("reward"), AdMode::WatchToEnd},
        std::pair{std::string_view("close-early"), AdMode::CloseEarly},
        std::pair{std::string_view("unavailable"), AdMode::Unavailable},
    };
    for (const auto& [known, mode] : modes) {
        if (name == known)
            return mode;
    }
    return std::nullopt;
}

AdService::AdService(AdSettings settings) : _core(std::make_shared<AdCore>(settings)) {}

AdService::~AdService() = default;

std::shared_ptr<RewardedAd> AdService::CreateRewardedAd(std::string adUnitId)
{
    // It must be owned by a shared_ptr, because AdCore queues notifications through
    // weak_from_this, which would otherwise be empty and never deliver.
    return std::make_shared<RewardedAd>(_core, std::move(adUnitId));
}

void AdService::Poll(float unscaledDeltaSeconds)
{
    _core->Poll(unscaledDeltaSeconds);
}

std::optional<AdSpotView> AdService::ActiveSpot() const
{
    return _core->ActiveSpot();
}

bool AdService::CloseSpotEarly()
{
    return _core->CloseSpotEarly();
}

bool AdService::FinishSpot()
{
    return _core->FinishSpot();
}

const AdSettings& AdService::Settings() const
{
    return _core->Settings();
}

void AdService::SetMode(AdMode mode)
{
    _core->SetMode(mode);
}

} // namespace Engine
