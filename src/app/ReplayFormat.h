#pragma once

#include "engine/input/InputState.h"
#include "engine/ui/UiInputEvent.h"
#include "engine/ui/UiTypes.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vostremar::App {

// The layout this game writes and the only one it reads. 3: a recorded focus move or press
// first shows a hidden focus and starts it where the menus' focus rules put it, so the focus
// calls of the layouts before would land elsewhere.
inline constexpr std::uint32_t ReplayLayoutVersion = 3;

// What a replay needs before its first frame: how the run was started.
struct ReplayHeader {
    std::uint64_t Seed = 1;
    std::uint64_t ContentChecksum = 0;
    int StartScene = 0;
    bool Mobile = false;
    bool Dev = false;
    std::string AdMode;   // the --ads mode the run used ("reward", "interactive", ...)
    std::string Language; // the system language code the run saw, or empty
    std::string Profile;  // the profile's text (the preference store's file format) at the start
    std::string Summary;  // the run's summary line when it ended, or empty
};

// One frame as the game read it: the frame's time step, the input state, the sizes the game
// computes with, the services' replies that arrived and the UI input calls made before it.
struct ReplayFrame {
    double StepSeconds = 0.0;
    Engine::InputSnapshot Input;
    glm::ivec2 Viewport{0, 0};
    glm::ivec2 ScreenSize{0, 0};
    Engine::UiRect SafeArea;
    int ServiceReplies = 0;
    std::vector<Engine::UiInputEvent> Ui;
};

// Writes frames into the compact body: a frame equal to the one before (and with no replies
// or UI calls) costs nothing but a run count; otherwise only the fields that changed are kept.
class ReplayEncoder {
public:
    void Add(const ReplayFrame& frame);
    [[nodiscard]] std::uint64_t FrameCount() const { return _frames; }
    // The body so far (uncompressed), ending with the pending run.
    [[nodiscard]] std::string Body() const;
    [[nodiscard]] std::size_t BodyBytes() const { return _bytes.size(); }

private:
    std::string _bytes;
    ReplayFrame _previous;
    std::uint64_t _pendingRepeats = 0;
    std::uint64_t _frames = 0;
};

// Reads frames back from a body, one at a time. Every count and size is checked; a body that
// does not decode is an error, never a guess.
class ReplayDecoder {
public:
    explicit ReplayDecoder(std::string body) : _bytes(std::move(body)) {}
    // The next frame, or nullopt at the end of the body or on an error (see Error()).
    [[nodiscard]] std::optional<ReplayFrame> Next();
    [[nodiscard]] const std::string& Error() const { return _error; }

private:
    bool ReadFrameFields(std::uint64_t mask, ReplayFrame& frame);

    std::string _bytes;
    std::size_t _at = 0;
    ReplayFrame _previous;
    std::uint64_t _repeats = 0;
    bool _haveFrame = false;
    std::string _error;
};

// A whole replay file in memory: the header and the (uncompressed) body.
struct ReplayFile {
    ReplayHeader Header;
    std::uint64_t FrameCount = 0;
    std::string Body;
};

// Writes the file atomically (a temporary file beside it, then renamed). False with the reason.
[[nodiscard]] bool WriteReplayFile(const std::filesystem::path& path, const ReplayFile& replay, std::string& error);

// Reads a file written by WriteReplayFile. Anything else (not a replay, another layout, a
// truncated or damaged file, sizes past the bounds) is refused with a sentence saying why.
[[nodiscard]] std::optional<ReplayFile> ReadReplayFile(const std::filesystem::path& path, std::string& error);

// A checksum of every file under the content folder (names and bytes), so that a replay made
// with other content is recognised. Empty optional when the folder cannot be read.
[[nodiscard]] std::optional<std::uint64_t> ContentChecksum(const std::filesystem::path& folder);

} // namespace Vostremar::App
