// Every notification is queued and delivered by Poll, never from inside Load or Show, because
// the real mediation service answers later and game code must not come to rely on re-entrant
// calls. The queue holds advertisements weakly: one the game has dropped is skipped, not kept
// alive by its own pending notifications. Notifications queued while Poll delivers wait for the
// next Poll, so a whole load-show-reward sequence spans several frames, as it would on a phone.
#include "engine/ads/AdCore.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RewardedAd::RewardedAd(std::weak_ptr<AdCore> core, std::string adUnitId)
    : _core(std::move(core)), _adUnitId(std::move(adUnitId))
{
}

void RewardedAd::Load()
{
    if (auto core = _core.lock())
        core->Load(*this);
}

void RewardedAd::Show()
{
    if (auto core = _core.lock())
        core->Show(*this);
}

void AdCore::Load(RewardedAd& ad)
{
    if (ad._state != RewardedAdState::Created && ad._state != RewardedAdState::LoadFailed)
        return;
    ad._state = RewardedAdState::Loading;
    if (ad.AdUnitId().empty())
        Queue(ad, Event::FailedToLoad, "No ad unit id was given");
    else if (_settings.Mode == AdMode::Unavailable)
        Queue(ad, Event::FailedToLoad, "No advertisement is available");
    else
        Queue(ad, Event::Loaded);
}

void AdCore::Show(RewardedAd& ad)
{
    if (ad._state != RewardedAdState::Loaded) {
        Queue(ad, Event::FailedToShow, "The advertisement is not loaded");
        return;
    }
    if (SpotAlive()) {
        Queue(ad, Event::FailedToShow, "Another advertisement is showing");
        return;
    }
    if (_settings.Mode == AdMode::Unavailable) {
        Queue(ad, Event::FailedToShow, "No advertisement is available");
        return;
    }
    ad._state = RewardedAdState::Showing;
    Queue(ad, Event::Shown);
    switch (_settings.Mode) {
    case AdMode::Interactive:
    case AdMode::Unavailable: { // Unavailable was refused above
        const float duration = std::isfinite(_settings.SpotSeconds) ? std::max(_settings.SpotSeconds, 0.0f) : 0.0f;
        _spot = Spot{ad.weak_from_this(), duration, duration};
        break;
    }
    case AdMode::WatchToEnd:
        Queue(ad, Event::UserRewarded);
        Queue(ad, Event::ClosedWithReward);
        break;
    case AdMode::CloseEarly:
        Queue(ad, Event::ClosedEarly);
        break;
    }
}

void AdCore::Poll(float unscaledDeltaSeconds)
{
    if (_spot && !SpotAlive())
        _spot.reset();
    if (_spot && std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f)
        _spot->SecondsLeft = std::max(_spot->SecondsLeft - unscaledDeltaSeconds, 0.0f);

    // Most frames deliver nothing; a deque allocates even empty, so none is made for them.
    if (_queue.empty())
        return;
    std::deque<Notification> due;
    due.swap(_queue);
    for (const auto& notification : due) {
        if (auto ad = notification.Ad.lock())
            Deliver(*ad, notification.Kind, notification.Message);
    }
}

std::optional<AdSpotView> AdCore::ActiveSpot() const
{
    if (!SpotAlive())
        return std::nullopt;
    const auto ad = _spot->Ad.lock();
    return AdSpotView{ad->AdUnitId(), _spot->DurationSeconds, _spot->SecondsLeft, _spot->SecondsLeft <= 0.0f};
}

bool AdCore::CloseSpotEarly()
{
    if (!SpotAlive())
        return false;
    EndSpot(false);
    return true;
}

bool AdCore::FinishSpot()
{
    if (!SpotAlive() || _spot->SecondsLeft > 0.0f)
        return false;
    EndSpot(true);
    return true;
}

void AdCore::EndSpot(bool rewarded)
{
    auto ad = _spot->Ad.lock();
    _spot.reset();
    if (rewarded)
        Queue(*ad, Event::UserRewarded);
    Queue(*ad, rewarded ? Event::ClosedWithReward : Event::ClosedEarly);
}

bool AdCore::SpotAlive() const
{
    return _spot.has_value() && !_spot->Ad.expired();
}

void AdCore::Queue(RewardedAd& ad, Event kind, std::string message)
{
    _queue.push_back(Notification{ad.weak_from_this(), kind, std::move(message)});
}

void AdCore::Deliver(RewardedAd& ad, Event kind, const std::string& message)
{
    switch (kind) {
    case Event::Loaded:
        ad._state = RewardedAdState::Loaded;
        if (ad.OnLoaded)
            ad.OnLoaded();
        break;
    case Event::FailedToLoad:
        ad._state = RewardedAdState::LoadFailed;
        if (ad.OnFailedToLoad)
            ad.OnFailedToLoad(message);
        break;
    case Event::Shown:
        if (ad.OnShown)
            ad.OnShown();
        break;
    case Event::FailedToShow:
        if (ad.OnFailedToShow)
            ad.OnFailedToShow(message);
        break;
    case Event::UserRewarded:
        if (ad.OnUserRewarded)
            ad.OnUserRewarded();
        break;
    case Event::ClosedWithReward:
    case Event::ClosedEarly:
        ad._state = RewardedAdState::Closed;
        if (ad.OnClosed)
            ad.OnClosed(kind == Event::ClosedWithReward);
        break;
    }
}

} // namespace Engine
