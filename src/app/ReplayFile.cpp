// A replay file: a fixed magic and layout number, the header's fields, then the frame body
// compressed with zlib. Everything read from a file is outside input: each length is checked
// against a bound before anything is allocated, and nothing in the file names a path.
#include "app/ReplayFormat.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Vostremar::App {

namespace {

constexpr char Magic[] = "VOSTREMAR-REPLAY";
constexpr std::size_t MagicBytes = sizeof(Magic) - 1;
// Above MaxBodyBytes with room to spare, so a body that hardly compresses still fits along with
// the header texts.
constexpr std::uintmax_t MaxFileBytes = 80u << 20;
constexpr std::uint64_t MaxBodyBytes = 64u << 20;
constexpr std::uint64_t MaxFrames = std::uint64_t {60} * 60 * 60 * 24; // a day at 60 frames a second
constexpr std::uint32_t MaxProfileBytes = 256u << 10;
constexpr std::uint32_t MaxShortText = 4096;

// Appends the value's bytes in the machine's own byte order. The type of the argument sets the
// width in the file, so callers cast to a fixed-size type where it matters.
template <class T>
void Put(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// Writes a four-byte length and then the characters with no terminator: 'menu' takes 8 bytes.
// FileReader::Text reads this form back.
void PutText(std::string& out, const std::string& text)
{
    Put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Walks through the file's bytes with a position that moves only past data known to be there. It
// keeps a reference, so the string has to outlive the reader.
class FileReader {
public:
    explicit FileReader(const std::string& bytes) : _bytes(bytes) {}

    template <class T>
    bool Get(T& value)
    {
        // _at never exceeds the size, so the subtraction cannot wrap; with 3 bytes left a
        // four-byte read fails and leaves _at in place.
        if (_bytes.size() - _at < sizeof(T))
            return false;
        std::memcpy(&value, _bytes.data() + _at, sizeof(T));
        _at += sizeof(T);
        return true;
    }

    bool Text(std::string& text, std::uint32_t limit)
    {
        std::uint32_t size = 0;
        if (!Get(size) || size > limit || _bytes.size() - _at < size)
            return false;
        text.assign(_bytes, _at, size);
        _at += size;
        return true;
    }

    [[nodiscard]] bool AtEnd() const { return _at == _bytes.size(); }

private:
    const std::string& _bytes;
    std::size_t _at = 0;
};

bool Printable(const std::string& text)
{
    // Accepts 0x20 to 0x7e, so control characters such as newline and escape fail. Bytes from 0x80
    // up fail whether char is signed (negative, below 0x20) or unsigned.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

bool Compress(const std::string& body, std::string& packed)
{
    // compressBound gives the worst case; compress2 overwrites size with the length it used, and
    // the second resize trims to that.
    uLongf size = compressBound(static_cast<uLong>(body.size()));
    packed.resize(size);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(size);
    return true;
}

bool Uncompress(const std::string& packed, std::uint64_t bodyBytes, std::string& body)
{
    // Allocates the full announced size, so the caller has to bound bodyBytes first.
    body.resize(bodyBytes);
    uLongf size = static_cast<uLongf>(bodyBytes);
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK)
        return false;
    // Data longer than announced already failed for lack of room; this catches data that is
    // shorter.
    return size == bodyBytes;
}

} // namespace

bool WriteReplayFile(const std::filesystem::path& path, const ReplayFile& replay, std::string& error)
{
    std::string packed;
    if (replay.Body.size() > MaxBodyBytes || !Compress(replay.Body, packed)) {
        error = "the frames could not be compressed";
        return false;
    }
    const ReplayHeader& header = replay.Header;
    std::string out(Magic, MagicBytes);
    // The fields from here on must keep the order and widths that ReadReplayFile reads; changing
    // them calls for a new ReplayLayoutVersion.
    Put(out, ReplayLayoutVersion);
    Put(out, header.Seed);
    Put(out, header.ContentChecksum);
    Put(out, static_cast<std::uint8_t>(header.StartScene));
    // Bit 0 is Mobile and bit 1 is Dev, so both together give 3, the highest value the reader
    // accepts.
    Put(out, static_cast<std::uint8_t>((header.Mobile ? 1 : 0) | (header.Dev ? 2 : 0)));
    PutText(out, header.AdMode);
    PutText(out, header.Language);
    PutText(out, header.Profile);
    PutText(out, header.Summary);
    Put(out, replay.FrameCount);
    Put(out, static_cast<std::uint64_t>(replay.Body.size()));
    PutText(out, packed);

    std::filesystem::path temporary = path;
    // Writing beside the target and renaming keeps an existing replay intact until the new one is
    // complete.
    temporary += ".part";
    {
        // The inner block closes the file before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        // Pushes buffered bytes out so that a failed write shows in the stream state tested next.
        file.flush();
        if (!file) {
            error = "it could not be written to " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = "it could not be moved to " + path.string() + ": " + renamed.message();
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored); // no half-made file is left behind
        return false;
    }
    return true;
}

std::optional<ReplayFile> ReadReplayFile(const std::filesystem::path& path, std::string& error)
{
    std::error_code failure;
    const auto size = std::filesystem::file_size(path, failure);
    if (failure) {
        error = "it cannot be read: " + failure.message();
        return std::nullopt;
    }
    if (size > MaxFileBytes) {
        error = "it is larger than any replay this game writes";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < MagicBytes || bytes.compare(0, MagicBytes, Magic) != 0) {
        error = "it is not a replay of this game";
        return std::nullopt;
    }
    FileReader in(bytes);
    std::string magic;
    magic.resize(MagicBytes);
    for (char& c : magic)
        (void)in.Get(c);
    std::uint32_t version = 0;
    if (!in.Get(version)) {
        error = "it is damaged (it ends before its layout number)";
        return std::nullopt;
    }
    // Checked before the other fields, whose positions depend on the layout.
    if (version != ReplayLayoutVersion) {
        error = "it was written in replay layout " + std::to_string(version) + ", and this game plays only layout " +
                std::to_string(ReplayLayoutVersion);
        return std::nullopt;
    }
    ReplayFile replay;
    ReplayHeader& header = replay.Header;
    std::uint8_t scene = 0, flags = 0;
    std::string packed;
    std::uint64_t bodyBytes = 0;
    // The && chain reads the fields in file order and stops at the first failure; AtEnd refuses
    // extra bytes after the body.
    const bool whole = in.Get(header.Seed) && in.Get(header.ContentChecksum) && in.Get(scene) && in.Get(flags) &&
                       in.Text(header.AdMode, MaxShortText) && in.Text(header.Language, MaxShortText) &&
                       in.Text(header.Profile, MaxProfileBytes) && in.Text(header.Summary, MaxShortText) &&
                       in.Get(replay.FrameCount) && in.Get(bodyBytes) && in.Text(packed, static_cast<std::uint32_t>(MaxFileBytes)) &&
                       in.AtEnd();
    if (!whole) {
        error = "it is damaged (truncated, or with a size out of range)";
        return std::nullopt;
    }
    if (scene > 2 || flags > 3 || replay.FrameCount == 0 || replay.FrameCount > MaxFrames || bodyBytes > MaxBodyBytes ||
        !Printable(header.AdMode) || !Printable(header.Language) || !Printable(header.Summary)) {
        error = "it is damaged (a value of its header is out of range)";
        return std::nullopt;
    }
    header.StartScene = scene;
    header.Mobile = (flags & 1) != 0;
    header.Dev = (flags & 2) != 0;
    if (!Uncompress(packed, bodyBytes, replay.Body)) {
        error = "it is damaged (its frames do not decompress)";
        return std::nullopt;
    }
    return replay;
}

std::optional<std::uint64_t> ContentChecksum(const std::filesystem::path& folder)
{
    // FNV-1a over each file's path below the folder and its bytes, in path order: cheap,
    // stable across machines, and any edit of any file changes it.
    std::vector<std::filesystem::path> files;
    std::error_code failure;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && it != std::filesystem::recursive_directory_iterator(); it.increment(failure))
        if (it->is_regular_file())
            files.push_back(std::filesystem::relative(it->path(), folder));
    // A failed increment ends the loop too, so the error is looked at here and a partial list is
    // never hashed.
    if (failure)
        return std::nullopt;
    // Directory iteration has no fixed order, so without the sort the same files could give
    // different sums.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            // The cast stops a byte from 0x80 up from being sign-extended where char is signed,
            // which would change the upper bits of the hash.
            hash ^= static_cast<std::uint8_t>(data[i]);
            hash *= 1099511628211ull;
        }
    };
    for (const auto& name : files) {
        const std::string text = name.generic_string();
        // The terminating zero is mixed in to part name from contents: file 'a' holding 'bc'
        // differs from 'ab' holding 'c'.
        mix(text.c_str(), text.size() + 1);
        std::ifstream file(folder / name, std::ios::binary);
        char buffer[8192];
        // A short last block makes read fail but still leaves a count: 10000 bytes come as 8192
        // and then 1808.
        while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
            mix(buffer, static_cast<std::size_t>(file.gcount()));
        if (file.bad())
            return std::nullopt;
    }
    return hash;
}

} // namespace Vostremar::App
