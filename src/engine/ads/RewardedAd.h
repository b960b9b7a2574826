#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class AdCore;

// Where a rewarded advertisement is in its life.
enum class RewardedAdState {
    Created,
    Loading,
    Loaded,
    LoadFailed, // may be loaded again
    Showing,
    Closed,     // shown and closed, with or without reward; not reused
};

// One rewarded advertisement for an ad unit, made by AdService::CreateRewardedAd. The game sets
// the handlers it needs, then calls Load and, once loaded, Show. Every handler runs on the main
// thread inside AdService::Poll, never inside Load or Show. Main thread only.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnFailedToLoad;
    std::function<void()> OnShown;
    std::function<void(const std::string& message)> OnFailedToShow;
    // The player watched to the end: grant the reward.
    std::function<void()> OnUserRewarded;
    // The spot went away; after OnUserRewarded when rewarded, alone when closed early.
    std::function<void(bool rewarded)> OnClosed;

    RewardedAd(std::weak_ptr<AdCore> core, std::string adUnitId);
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    [[nodiscard]] const std::string& AdUnitId() const { return _adUnitId; }
    [[nodiscard]] RewardedAdState State() const { return _state; }

    // Starts loading; answered by OnLoaded or OnFailedToLoad. Ignored while loading, loaded,
    // showing or closed. Does nothing once the service is gone.
    void Load();
    // Shows a loaded advertisement; answered by OnShown then the close handlers, or by
    // OnFailedToShow when it is not loaded or another one is showing.
    void Show();

private:
    friend class AdCore;

    std::weak_ptr<AdCore> _core;
    std::string _adUnitId;
    RewardedAdState _state = RewardedAdState::Created;
};

} // namespace Engine
