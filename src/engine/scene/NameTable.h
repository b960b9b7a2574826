#pragma once

// The names of a scene's objects, each text kept once. A horde's objects carry the handful of
// names their templates give them; interned, an object holds one pointer where it held a
// 32-byte string, and making an object copies no text.
//
// Each name counts the objects that carry it. A name that no object carries any more is kept,
// so a name that comes back (the next spawn of a kind, the next explosion) costs no allocation.
// The unused names are dropped all at once when they outnumber both a floor and the names in
// use, so names made with numbers in them cannot make the table grow without end.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class NameTable {
public:
    // A name and the number of objects that carry it. Its address stays the same while it is
    // in use.
    using Entry = std::pair<const std::string, std::uint32_t>;

    // Unused names kept at the least before any is dropped.
    static constexpr std::size_t KeptUnusedMinimum = 1024;

    NameTable() = default;
    NameTable(const NameTable&) = delete;
    NameTable& operator=(const NameTable&) = delete;

    // The entry of this text, with one more use.
    [[nodiscard]] const Entry& Acquire(std::string_view text);
    // One use fewer of an entry from Acquire.
    void Release(const Entry& entry);

    // Names held, in use or kept for reuse, and those in use (for tests).
    [[nodiscard]] std::size_t Size() const { return _entries.size(); }
    [[nodiscard]] std::size_t InUse() const { return _entries.size() - _unused; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
    };
    void DropUnused();

    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> _entries;
    std::size_t _unused = 0;
};

} // namespace Engine
