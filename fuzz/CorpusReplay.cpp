// Feeds every kept input of one fuzz target through its entry, built with the normal compiler,
// so that what the fuzzers once found stays fixed. Usage: fuzz_corpus_replay NAME FOLDER.
// Exits 0 when every input was read or refused in the reader's own way.
#include "FuzzEntries.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_corpus_replay NAME FOLDER\n");
        return 2;
    }
    const VostremarFuzz::Entry* entry = VostremarFuzz::FindEntry(argv[1]);
    if (!entry) {
        std::fprintf(stderr, "fuzz_corpus_replay: no entry named %s\n", argv[1]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (const auto& file : std::filesystem::directory_iterator(argv[2]))
        if (file.is_regular_file())
            inputs.push_back(file.path());
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz_corpus_replay: %s holds no inputs\n", argv[2]);
        return 1;
    }
    for (const auto& input : inputs) {
        std::ifstream stream(input, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        try {
            entry->Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "fuzz_corpus_replay: %s: %s\n", input.c_str(), error.what());
            return 1;
        }
    }
    std::printf("fuzz_corpus_replay: %zu inputs of %s read\n", inputs.size(), argv[1]);
    return 0;
}
