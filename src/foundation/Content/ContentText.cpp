// A content file is opened without blocking and checked on the open descriptor (not on the
// path, which could be swapped in between): a FIFO in its place would otherwise hold start-up
// forever, and a link to /dev/zero would be read until memory runs out.
#include "foundation/Content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace Zelvorin {

namespace {

class Descriptor {
public:
    explicit Descriptor(int value) : _value(value) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (_value >= 0)
            ::close(_value);
    }
    [[nodiscard]] int Get() const { return _value; }

private:
    int _value;
};

[[noreturn]] void FileFault(const std::filesystem::path& path, const std::string& problem)
{
    throw ContentError(path.string(), 0, "(file)", problem);
}

} // namespace

std::string ReadContentText(const std::filesystem::path& path)
{
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        FileFault(path, std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0)
        FileFault(path, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(status.st_mode))
        FileFault(path, "is a folder, not a file");
    if (!S_ISREG(status.st_mode))
        FileFault(path, "is not a regular file (a device, pipe or socket is never read)");
    const auto limit = ContentLimits::MaximumFileBytes;
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        FileFault(path, "is larger than " + std::to_string(limit) + " bytes");
    // The size is read again while reading: a file that grows meanwhile is cut at the limit
    // and refused rather than followed.
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            FileFault(path, std::string("cannot be read (") + std::strerror(errno) + ")");
        if (count == 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(count));
        if (text.size() > limit)
            FileFault(path, "is larger than " + std::to_string(limit) + " bytes");
    }
}

std::filesystem::path DefaultContentFolder()
{
    if (const char* overridden = std::getenv("VOSTREMAR_CONTENT"); overridden && *overridden)
        return overridden;
    // An installed game reads the content installed with it: <prefix>/bin/vostremar finds
    // <prefix>/share/vostremar/content, wherever the prefix is.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const auto installed = executable.parent_path().parent_path() / "share" / "vostremar" / "content";
        if (std::filesystem::is_directory(installed, error))
            return installed;
    }
#ifdef VOSTREMAR_SOURCE_CONTENT
    if (std::filesystem::is_directory(VOSTREMAR_SOURCE_CONTENT))
        return VOSTREMAR_SOURCE_CONTENT;
#endif
    if (!executable.empty())
        return executable.parent_path().parent_path() / "content";
    return "content";
}

} // namespace Zelvorin
