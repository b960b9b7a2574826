#pragma once

#include "engine/ads/RewardedAd.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// How shown advertisements end. Interactive presents a house spot the player watches in the
// window; the other modes decide at once, for headless runs and tests.
enum class AdMode {
    Interactive,
    WatchToEnd,  // every advertisement rewards
    CloseEarly,  // every advertisement is closed before its end: no reward
    Unavailable, // nothing ever loads
};

// Reads a mode from its command-line name: "interactive", "reward", "close-early", "unavailable".
[[nodiscard]] std::optional<AdMode> ParseAdMode(std::string_view name);

struct AdSettings {
    AdMode Mode = AdMode::Interactive;
    float SpotSeconds = 5.0f; // length of an interactive house spot
};

// What the UI draws while an interactive house spot is on screen.
struct AdSpotView {
    std::string AdUnitId;
    float DurationSeconds = 0.0f;
    float SecondsLeft = 0.0f; // counts down on real time; 0 means it may be finished
    bool CanFinish = false;
};

// The local stand-in for the advertising mediation service: rewarded advertisements that are
// our own house spots. Notifications are queued and delivered by Poll, between frames. Owned by
// the app; main thread only. Advertisements that outlive it stay inert.
class AdService {
public:
    explicit AdService(AdSettings settings = {});
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    ~AdService();

    // A fresh advertisement for the ad unit; the caller holds it for as long as it wants its
    // notifications (dropping it drops them, and closes its spot if one is showing).
    [[nodiscard]] std::shared_ptr<RewardedAd> CreateRewardedAd(std::string adUnitId);

    // Counts the showing spot down by the real frame time, then delivers the notifications
    // queued before this call. Handlers that load or show queue for the next Poll.
    void Poll(float unscaledDeltaSeconds);

    // The interactive spot on screen, if any.
    [[nodiscard]] std::optional<AdSpotView> ActiveSpot() const;
    // The player closes the spot before its end: no reward. False when no spot is showing.
    bool CloseSpotEarly();
    // The player closes the spot after its countdown: reward. False when no spot is showing
    // or its countdown has not reached zero.
    bool FinishSpot();

    [[nodiscard]] const AdSettings& Settings() const;
    void SetMode(AdMode mode);

private:
    std::shared_ptr<AdCore> _core;
};

} // namespace Engine
