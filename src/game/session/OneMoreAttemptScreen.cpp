// The advertisement object is held by the screen until the screen goes, so its notifications
// can never reach a destroyed screen: dropping the object drops them. It is made afresh for
// each press, although the button can be pressed only once per run.
#include "game/session/OneMoreAttemptScreen.h"

#include "engine/ads/AdService.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/core/GameData.h"
#include "game/core/GameSession.h"
#include "game/core/RequestComponents.h"
#include "game/session/PauseScreen.h"

namespace Zelvorin::Vostremar {

void OneMoreAttemptScreen::OnAuthoring()
{
    FadingScreen::OnAuthoring();
    const Engine::Scene& scene = GetScene();
    GameData = scene.FindFirst<Vostremar::GameData>();
    GameSession = scene.FindFirst<Vostremar::GameSession>();
}

void OneMoreAttemptScreen::Start()
{
    // Parts of the scene authored after this screen are picked up once everything exists.
    if (!GameSession)
        GameSession = GetScene().FindFirst<Vostremar::GameSession>();
    _pauseScreen = GetScene().FindFirst<PauseScreen>();
}

// The pause control (the back key, unless the player moved it) hides the offer without
// deciding, and it opens the pause screen too. While the
// offer is open the run waits for an answer, so the offer stays up whenever the pause screen
// is not: resuming returns to it, and the run always goes on to a revival or its lose screen.
void OneMoreAttemptScreen::BeforeFade()
{
    const bool waiting = _offered && GameSession && GameSession->State == GameSessionState::OneMoreAttempt;
    const bool paused = _pauseScreen && _pauseScreen->IsShown;
    if (PausePressed() || paused)
        IsShown = false;
    else if (waiting)
        IsShown = true;
}

void OneMoreAttemptScreen::DelayerShow(float delaySeconds)
{
    StartRoutine([](OneMoreAttemptScreen* screen, float delay) -> Engine::Routine {
        co_await Engine::WaitRealSeconds {delay};
        screen->IsShown = true;
        screen->_offered = true;
    }(this, delaySeconds));
}

void OneMoreAttemptScreen::Continue()
{
    if (ContinueButtonCanvasGroup) {
        ContinueButtonCanvasGroup->Interactable = false;
        ContinueButtonCanvasGroup->SetAlpha(0.25f);
    }
    auto* ads = GetRuntime().GetService<Engine::AdService>();
    if (!ads) {
        LogError("Can't load ads in {0}: {1}", "no advertising service");
        return;
    }
    _ad = ads->CreateRewardedAd(OneMoreAttemptRewardedAd);
    _ad->OnLoaded = [this] {
        Log("Ads in {0} loaded");
        _ad->Show();
    };
    _ad->OnFailedToLoad = [this](const std::string& message) { LogError("Can't load ads in {0}: {1}", message); };
    _ad->OnShown = [this] { Log("Ads in {0} shown"); };
    _ad->OnFailedToShow = [this](const std::string& message) { LogError("Can't show ads in {0}: {1}", message); };
    _ad->OnUserRewarded = [this] { OnRewarded(); };
    _ad->Load();
}

void OneMoreAttemptScreen::OnRewarded()
{
    Log("Ads in {0} rewarded");
    if (GameSession)
        GameSession->State = GameSessionState::Playing;
    auto& world = EcsWorlds::Game();
    world.GetPool<ReviveRequest>().Replace(world.NewEntity(), ReviveRequest {});
    IsShown = false;
}

void OneMoreAttemptScreen::Exit()
{
    if (GameSession)
        GameSession->State = GameSessionState::LoseScreen;
    auto& world = EcsWorlds::Game();
    world.GetPool<Lose>().Replace(world.NewEntity(), Lose {.Instant = true});
    IsShown = false;
}

void OneMoreAttemptScreen::Log(const char* what) const { Engine::Log::Info(fmt::runtime(what), Object().Name()); }

void OneMoreAttemptScreen::LogError(const char* what, const std::string& message) const
{
    Engine::Log::Error(fmt::runtime(what), Object().Name(), message);
}

} // namespace Zelvorin::Vostremar
