#pragma once

#include <cstdint>

namespace Engine {

// The engine's one kind of handle: a slot index and the generation that slot had when the
// handle was made. Generation 0 is the null handle. A handle whose object was removed (or whose
// slot now holds another object) never resolves again. Tag makes each kind its own type, so a
// mesh handle cannot be passed where a clip handle is wanted.
template <class Tag>
struct Handle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;

    [[nodiscard]] constexpr bool IsNull() const { return Generation == 0; }
    // Index and generation in one number, for modules that keep opaque 64-bit user data.
    [[nodiscard]] constexpr std::uint64_t Packed() const
    {
        return (static_cast<std::uint64_t>(Generation) << 32) | Index;
    }
    [[nodiscard]] static constexpr Handle FromPacked(std::uint64_t packed)
    {
        return {static_cast<std::uint32_t>(packed), static_cast<std::uint32_t>(packed >> 32)};
    }
    friend constexpr bool operator==(Handle, Handle) = default;
};

} // namespace Engine
