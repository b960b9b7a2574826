// One libFuzzer target: VOSTREMAR_FUZZ_ENTRY names the entry of FuzzEntries it drives.
#include "FuzzEntries.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const VostremarFuzz::Entry* entry = VostremarFuzz::FindEntry(VOSTREMAR_FUZZ_ENTRY);
    if (!entry)
        std::abort();
    entry->Run(data, size);
    return 0;
}
