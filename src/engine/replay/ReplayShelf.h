#pragma once

#include <string>
#include <vector>

namespace Engine {

// The saved replays in the user data folder, as the menus see them: save the session played
// so far, list what is saved, ask to watch one. The app provides it as a runtime service when
// the session is being recorded; the menus hide their replay buttons without it.
class ReplayShelf {
public:
    struct Entry {
        std::string Name;  // the file's name in the replays folder (no folder)
        std::string Title; // what the list shows: date and time, and the run's figures when known
    };

    virtual ~ReplayShelf() = default;
    // Saves what was played since the game started into a new file; its name, or empty with the
    // reason in `error`.
    [[nodiscard]] virtual std::string SaveCurrent(std::string& error) = 0;
    // The saved replays, newest first.
    [[nodiscard]] virtual std::vector<Entry> List() const = 0;
    // Asks the app to play the saved replay of that name (one that List gave) once this frame
    // ends, and to come back to the start screen afterwards. An unknown name does nothing.
    virtual void Watch(const std::string& name) = 0;
};

} // namespace Engine
