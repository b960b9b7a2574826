#pragma once

#include "engine/ads/AdService.h"

#include <deque>
#include <memory>
#include <string>

namespace Engine {

// The shared state behind AdService: settings, the notification queue and the showing spot.
// Advertisements reach it through a weak pointer, so one that outlives the service is inert.
class AdCore {
public:
    explicit AdCore(AdSettings settings) : _settings(settings) {}

    void Load(RewardedAd& ad);
    void Show(RewardedAd& ad);
    void Poll(float unscaledDeltaSeconds);

    [[nodiscard]] std::optional<AdSpotView> ActiveSpot() const;
    bool CloseSpotEarly();
    bool FinishSpot();

    [[nodiscard]] const AdSettings& Settings() const { return _settings; }
    void SetMode(AdMode mode) { _settings.Mode = mode; }

private:
    enum class Event { Loaded, FailedToLoad, Shown, FailedToShow, UserRewarded, ClosedWithReward, ClosedEarly };

    struct Notification {
        std::weak_ptr<RewardedAd> Ad;
        Event Kind;
        std::string Message;
    };

    struct Spot {
        std::weak_ptr<RewardedAd> Ad;
        float SecondsLeft = 0.0f;
        float DurationSeconds = 0.0f;
    };

    void Queue(RewardedAd& ad, Event kind, std::string message = {});
    void EndSpot(bool rewarded);
    static void Deliver(RewardedAd& ad, Event kind, const std::string& message);
    [[nodiscard]] bool SpotAlive() const;

    AdSettings _settings;
    std::deque<Notification> _queue;
    std::optional<Spot> _spot;
};

} // namespace Engine
