/*
 * Small components that menu screens attach to their scene objects, each reading a service or the
 * profile and writing the result into a widget or transform. A link is opened on request, and its
 * failure reaches the message either at once or through a later per-frame poll. The money label
 * eases a stored value towards the profile's amount and rewrites its text after each step.
 * Movement here runs on unscaled time, so the game's time scale doesn't affect it.
 */
#include "game/menus/MenuComponents.h"

#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"
#include "game/menus/MenuTexts.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Zelvorin::Vostremar {

void OpenURL::Open()
{
    if (URL.empty()) {
        Engine::Log::Error("Empty URL");
        return;
    }
    auto* platform = GetRuntime().GetService<Engine::Platform>();
    if (!platform)
        return;
    // Removes the notice of an earlier failure, so whatever is shown afterwards belongs to a newer
    // attempt.
    if (Message)
        Message->Value.clear();
    if (platform->OpenLink(URL) == Engine::OpenLinkResult::LaunchFailed)
        ShowUnopened(URL);
}

void OpenURL::Update()
{
    auto* platform = GetRuntime().GetService<Engine::Platform>();
    if (!platform)
        return;
    // Picks up links whose failure wasn't known when Open returned. If several arrive in one
    // frame, the last one stays in the message.
    for (const std::string& link : platform->Links().TakeUnopenedLinks())
        ShowUnopened(link);
}

void OpenURL::ShowUnopened(const std::string& link)
{
    if (Message)
        Message->Value = fmt::format(fmt::runtime(Localize("no_browser")), link);
}

void TotalMoneyLabel::OnAuthoring() { _gameData = Object().GetScene().FindFirst<GameData>(); }

const GameData* TotalMoneyLabel::Profile() const { return _gameData ? _gameData : GameData::Instance; }

std::string TotalMoneyLabel::Format(float amount) { return fmt::format("{}$", std::lround(amount)); }

void TotalMoneyLabel::OnEnable()
{
    // Starts at the full amount, so enabling the label doesn't count up from zero.
    if (const GameData* profile = Profile())
        _currentValue = static_cast<float>(profile->Money);
    Show();
}

void TotalMoneyLabel::Update()
{
    const GameData* profile = Profile();
    if (!profile)
        return;
    const float dt = GetTime().UnscaledDeltaTime();
    const float money = static_cast<float>(profile->Money);
    // Covers a share of the gap: 0.8 of it at dt = 0.1, and all of it from 0.125 s on, where the
    // clamp prevents overshooting.
    _currentValue += std::clamp(8.0f * dt, 0.0f, 1.0f) * (money - _currentValue);
    // The easing alone slows down near the amount, so a constant 5 units per second finishes the
    // way, and min and max stop it exactly there.
    if (_currentValue < money)
        _currentValue = std::min(_currentValue + 5.0f * dt, money);
    else if (_currentValue > money)
        _currentValue = std::max(_currentValue - 5.0f * dt, money);
    Show();
}

void TotalMoneyLabel::Show()
{
    if (_label)
        _label->Value = Format(_currentValue);
}

void PlatformScrollRect::Start()
{
    if (!_scrollRect)
        return;
    const auto* platform = GetRuntime().GetService<Engine::Platform>();
    const bool phone = platform && platform->IsMobile();
    _scrollRect->Movement = phone ? Engine::ScrollMovement::Elastic : Engine::ScrollMovement::Clamped;
}

void RotateAboutLocalUp(Engine::Transform& transform, float degrees)
{
    // Multiplying on the right turns in the transform's own frame; on the left it would turn about
    // the parent's up axis.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
    transform.SetLocalRotation(transform.LocalRotation() * turn);
}

void RenderScene::Update()
{
    if (!Pivot)
        return;
    RotateAboutLocalUp(*Pivot, 180.0f * GetTime().UnscaledDeltaTime());
    for (std::size_t i = 0; i < Pivot->ChildCount(); ++i)
        Pivot->GetChild(i).SetLocalScale(glm::vec3(1.0f));
}

} // namespace Zelvorin::Vostremar
