/*
 * Moves frames between a live session and a ReplayFile. While recording, UI events gather until
 * AddFrame joins them with the time step, input and sizes, and encodes the result. While playing,
 * Advance decodes one frame and keeps it; StepSeconds, ApplyInput and PollServices then all work
 * from that frame until the next Advance. Advance must therefore succeed before they are used.
 */
#include "app/ReplaySession.h"

#include "engine/gameservices/GameServices.h"
#include "engine/input/InputState.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"

#include <spdlog/spdlog.h>

namespace Vostremar::App {

namespace {

// A body past this is not recorded further (hours of play; a file may hold up to 64 MiB).
constexpr std::size_t MaxRecordedBodyBytes = 48u << 20;

} // namespace

void ReplayRecorder::Hear(const Engine::UiInputEvent& event)
{
    if (!_full)
        _heard.push_back(event);
}

void ReplayRecorder::AddFrame(Engine::Runtime& runtime, const Engine::InputState& input, const Engine::UiContext& ui,
                              int serviceReplies)
{
    if (_full)
        return;
    // Checked before encoding, so the body can pass the limit by one frame. Once full, the
    // recorder stays full and what it holds can still be saved.
    if (_encoder.BodyBytes() > MaxRecordedBodyBytes) {
        spdlog::warn("The replay of this session is full; the frames from here on are not recorded");
        _full = true;
        return;
    }
    ReplayFrame frame;
    frame.StepSeconds = runtime.GetTime().UnscaledDeltaPrecise();
    frame.Input = input.Snapshot();
    if (const auto* graphics = runtime.GetService<Engine::Graphics>())
        frame.Viewport = graphics->Viewport();
    frame.ScreenSize = {ui.Screen().Width, ui.Screen().Height};
    frame.SafeArea = ui.Screen().SafeArea;
    frame.ServiceReplies = serviceReplies;
    // Hands over the events heard since the last frame, so each is recorded once.
    frame.Ui.swap(_heard);
    _encoder.Add(frame);
    _heard.clear();
}

ReplayFile ReplayRecorder::Finish(std::string summary) const
{
    ReplayFile file;
    file.Header = _header;
    // A full recorder lacks the session's later frames, so a summary of the whole session would
    // not match what the file plays.
    file.Header.Summary = _full ? std::string() : std::move(summary);
    file.FrameCount = _encoder.FrameCount();
    file.Body = _encoder.Body();
    return file;
}

ReplayPlayer::ReplayPlayer(ReplayFile file)
    : _header(std::move(file.Header)), _frameCount(file.FrameCount), _decoder(std::move(file.Body))
{
}

bool ReplayPlayer::Advance()
{
    // Either an earlier error or the stored frame count ends the playback, even if the body holds
    // more.
    if (!_error.empty() || _played >= _frameCount)
        return false;
    auto next = _decoder.Next();
    if (!next) {
        // With no decoder error the body simply ran out before the promised number of frames.
        _error = _decoder.Error().empty() ? "the replay ends before its last frame" : "the replay is damaged: " + _decoder.Error();
        return false;
    }
    _frame = std::move(*next);
    ++_played;
    return true;
}

void ReplayPlayer::ApplyInput(Engine::Runtime& runtime, Engine::InputState& input, Engine::UiContext& ui) const
{
    if (auto* graphics = runtime.GetService<Engine::Graphics>())
        graphics->SetViewport(_frame.Viewport);
    ui.SetScreenSize(_frame.ScreenSize.x, _frame.ScreenSize.y);
    ui.SetSafeArea(_frame.SafeArea);
    for (const auto& event : _frame.Ui)
        Engine::ApplyUiInput(ui, event);
    input.Restore(_frame.Input);
}

int ReplayPlayer::PollServices(Engine::GameServices& services)
{
    // Only the first error is kept. It makes the next Advance return false, while this frame still
    // reports the recorded count.
    if (!services.PollExactly(_frame.ServiceReplies) && _error.empty())
        _error = "the game services did not answer as they did when the replay was recorded";
    return _frame.ServiceReplies;
}

} // namespace Vostremar::App
