#pragma once

#include "app/ReplayFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameServices;
class Graphics;
class InputState;
class Runtime;
class UiContext;
} // namespace Engine

namespace Vostremar::App {

// Records a session frame by frame, as the game reads it. The frame loop calls AddFrame once
// per frame after the input is read and the services' replies are run; the UI's input calls
// reach it through Hear (the UI context's observer) as they are made.
class ReplayRecorder {
public:
    explicit ReplayRecorder(ReplayHeader header) : _header(std::move(header)) {}

    void Hear(const Engine::UiInputEvent& event);
    void AddFrame(Engine::Runtime& runtime, const Engine::InputState& input, const Engine::UiContext& ui, int serviceReplies);
    // Stops recording (with one log line) once the frames pass what a file may hold.
    [[nodiscard]] bool Full() const { return _full; }
    [[nodiscard]] std::uint64_t FrameCount() const { return _encoder.FrameCount(); }
    // The file of everything recorded so far, ending with the summary line given.
    [[nodiscard]] ReplayFile Finish(std::string summary) const;

private:
    ReplayHeader _header;
    ReplayEncoder _encoder;
    std::vector<Engine::UiInputEvent> _heard;
    bool _full = false;
};

// Plays a recorded session back: before each frame Advance reads the next frame, whose time
// step the loop hands to the runtime; the frame's work then puts its input, sizes, UI calls and
// services' replies back in place of the devices.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayFile file);

    // Reads the next frame; false at the end of the recording or when it cannot go on (Error()).
    [[nodiscard]] bool Advance();
    [[nodiscard]] double StepSeconds() const { return _frame.StepSeconds; }
    // Puts the frame's sizes, UI calls and input state in place (instead of an input source).
    void ApplyInput(Engine::Runtime& runtime, Engine::InputState& input, Engine::UiContext& ui) const;
    // Runs exactly the replies that arrived in this frame when it was recorded; returns their count.
    int PollServices(Engine::GameServices& services);

    [[nodiscard]] const ReplayHeader& Header() const { return _header; }
    [[nodiscard]] std::uint64_t FramesPlayed() const { return _played; }
    [[nodiscard]] std::uint64_t FrameCount() const { return _frameCount; }
    // Why playing stopped early, or empty.
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    ReplayHeader _header;
    std::uint64_t _frameCount;
    ReplayDecoder _decoder;
    ReplayFrame _frame;
    std::uint64_t _played = 0;
    std::string _error;
};

} // namespace Vostremar::App
