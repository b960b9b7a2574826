// flock rather than fcntl record locks: an fcntl lock is dropped when any descriptor of the file
// in the process is closed, which a later open of the same file elsewhere would do silently.
#include "engine/platform/DataFolderLock.h"

#include "engine/platform/UserDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

std::filesystem::path DataFolderLock::LockFile(const std::filesystem::path& folder)
{
    return folder / "vostremar.lock";
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
{
    if (!EnsureFolder(folder)) {
        _problem = "the data folder cannot be created";
        return;
    }
    const auto file = LockFile(folder);
    _descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (_descriptor < 0) {
        _problem = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do
        result = ::flock(_descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        _outcome = Outcome::Held;
    } else if (errno == EWOULDBLOCK) {
        _outcome = Outcome::HeldElsewhere;
    } else {
        _problem = std::string("cannot lock ") + file.string() + ": " + std::strerror(errno);
    }
    if (_outcome != Outcome::Held) {
        ::close(_descriptor);
        _descriptor = -1;
    }
}

DataFolderLock::~DataFolderLock()
{
    if (_descriptor >= 0)
        ::close(_descriptor);
}

} // namespace Engine
