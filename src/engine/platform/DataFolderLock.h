#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// An exclusive hold on a data folder for the life of the process, so that two games never
// save over each other's profile and scores. It is an advisory lock (flock) on the file
// "vostremar.lock" in the folder: the system drops it when the process ends, however it ends,
// so a crashed game never leaves the folder locked.
class DataFolderLock {
public:
    enum class Outcome {
        Held,        // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable, // the folder or its lock file cannot be made; the game runs unlocked
    };

    // Creates the folder when missing and tries to take the lock without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    [[nodiscard]] Outcome Result() const { return _outcome; }
    // Why the lock is Unavailable; empty otherwise.
    [[nodiscard]] const std::string& Problem() const { return _problem; }
    [[nodiscard]] static std::filesystem::path LockFile(const std::filesystem::path& folder);

private:
    int _descriptor = -1;
    Outcome _outcome = Outcome::Unavailable;
    std::string _problem;
};

} // namespace Engine
