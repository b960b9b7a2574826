#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace VostremarFuzz {

// One reader the fuzzers drive: it takes any bytes, and either reads them or refuses them
// with the reader's own error (a ContentError, a refused profile). Anything else escaping it
// (a crash, another exception, a sanitizer report) is a fault.
struct Entry {
    std::string_view Name; // also the folder of its kept inputs: fuzz/corpus/<Name>
    void (*Run)(const std::uint8_t* data, std::size_t size);
};

// Every entry, the same for the libFuzzer targets and the corpus replay test.
[[nodiscard]] std::span<const Entry> Entries();
[[nodiscard]] const Entry* FindEntry(std::string_view name);

} // namespace VostremarFuzz
