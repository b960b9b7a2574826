#pragma once

#include "game/core/FadingScreen.h"

#include <memory>
#include <string>

namespace Engine {
class CanvasGroup;
class RewardedAd;
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameData;
class GameSession;
class PauseScreen;

// The offer made after the first death of a run: watch a rewarded advertisement to the end
// and the character gets up where it fell, or decline and lose the run. The back key hides
// the offer without deciding (and pauses); the offer comes back as soon as the run is not
// paused, until it is answered.
class OneMoreAttemptScreen final : public FadingScreen {
public:
    [[nodiscard]] InRunScreenKind Kind() const override { return InRunScreenKind::OneMoreAttempt; }
    // The ad unit of the one more attempt.
    static constexpr const char* OneMoreAttemptRewardedAd = "Rewarded_Android";

    Vostremar::GameData* GameData = nullptr; // authored; the offer itself does not use it
    Vostremar::GameSession* GameSession = nullptr;
    // The continue button's group: dimmed and made non-interactable once it is pressed.
    Engine::CanvasGroup* ContinueButtonCanvasGroup = nullptr;

    void OnAuthoring() override;

    // Shows the offer after delaySeconds of real time (not at all if the screen goes first).
    void DelayerShow(float delaySeconds);
    void OnShown() {}
    // The continue button: disables itself for the rest of the run, then loads and shows a
    // rewarded advertisement; a reward sets the run playing again and revives the player.
    void Continue();
    // The decline button: the run is lost, its lose screen shown at once.
    void Exit();

protected:
    void Start() override;
    void BeforeFade() override;

private:
    void Log(const char* what) const;
    void LogError(const char* what, const std::string& message) const;
    void OnRewarded();

    std::shared_ptr<Engine::RewardedAd> _ad;
    PauseScreen* _pauseScreen = nullptr;
    bool _offered = false; // the offer has come up in this run
};

} // namespace Zelvorin::Vostremar
