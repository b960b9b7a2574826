#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// One replay saved in the data folder, as the menus list it.
struct SavedReplay {
    std::string Name;           // the file name, as the library made it
    std::int64_t SavedAtMs = 0; // when it was written, milliseconds since the Unix epoch
    std::uint64_t Bytes = 0;
};

// The outcome of a request to save the session's replay.
struct ReplaySaveOutcome {
    bool Saved = false;
    std::string Name;   // the file written, when saved
    std::string Reason; // why not, when not saved (a full disk, an unwritable folder, ...)
};

// The replays of this session and of the data folder, as the game sees them. The application
// records every session's input in memory and implements this; the game never builds a path.
class ReplayLibrary {
public:
    virtual ~ReplayLibrary() = default;

    // Whether this session is being recorded (not while a replay plays, for instance).
    [[nodiscard]] virtual bool CanSave() const = 0;
    // Asks to save the recording so far; it is written once the current frame has ended, and
    // its outcome is then handed out once by TakeSaveOutcome. A failed save keeps the
    // recording, so it can be tried again.
    virtual void RequestSave() = 0;
    [[nodiscard]] virtual std::optional<ReplaySaveOutcome> TakeSaveOutcome() = 0;

    // The saved replays, newest first.
    [[nodiscard]] virtual std::vector<SavedReplay> List() const = 0;
    // Checks that a listed replay can be played exactly by this game; if so the session ends
    // after this frame, the replay plays, and the start screen comes back. False, with a
    // sentence for the player in `reason`, when it cannot be played.
    [[nodiscard]] virtual bool RequestWatch(const std::string& name, std::string& reason) = 0;
};

} // namespace Engine
