/*
 * Mirrors the advertising service's active spot onto the widgets each update and turns a close
 * press into one of two service calls. The panel remembers nothing about the spot: both methods
 * ask the service afresh, so what is drawn and what a press does follow its current answer.
 */
#include "game/session/AdSpotPanel.h"

#include "engine/ads/AdService.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "game/core/SessionFormat.h"

#include <cmath>
#include <fmt/format.h>

namespace Zelvorin::Vostremar {

void AdSpotPanel::Update()
{
    const auto* ads = GetRuntime().GetService<Engine::AdService>();
    const std::optional<Engine::AdSpotView> spot = ads ? ads->ActiveSpot() : std::nullopt;
    if (Canvas)
        Canvas->Enabled = spot.has_value();
    if (!spot)
        return;
    if (Countdown) {
        // Rounding up keeps a running countdown from showing 0: with 0.2 seconds left it still
        // reads 1.
        const int secondsLeft = static_cast<int>(std::ceil(std::max(spot->SecondsLeft, 0.0f)));
        Countdown->Value = secondsLeft > 0 ? fmt::format("{0} {1}", SessionFormat::Text("ad_ends_in"), secondsLeft)
                                           : SessionFormat::Text("ad_reward_ready");
    }
    if (CloseCaption)
        CloseCaption->Value = SessionFormat::Text(spot->CanFinish ? "close" : "skip");
    if (CloseButton)
        CloseButton->Color = spot->CanFinish ? Engine::UiColor {0.25f, 0.70f, 0.35f, 1.0f} : Engine::UiColor {0.35f, 0.36f, 0.40f, 1.0f};
}

void AdSpotPanel::Close()
{
    auto* ads = GetRuntime().GetService<Engine::AdService>();
    if (!ads || !ads->ActiveSpot())
        return;
    if (!ads->FinishSpot())
        ads->CloseSpotEarly();
}

} // namespace Zelvorin::Vostremar
