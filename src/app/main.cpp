#include "app/Game.h"
#include "app/Options.h"

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// glibc raises its mmap threshold each time a big block is freed (loading frees many), after
// which the buffers of lists that grow with the horde come from the main heap, and every buffer
// they outgrow stays resident there. A fixed threshold keeps big buffers mapped on their own, so
// an outgrown one goes back to the system when it is freed.
void KeepBigBlocksMapped()
{
#if defined(__GLIBC__)
    constexpr int BigBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, BigBlock);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    KeepBigBlocksMapped();
    Vostremar::App::Options options;
    std::string message;
    switch (Vostremar::App::ParseOptions(argc, argv, options, message)) {
    case Vostremar::App::ParseOutcome::ExitSuccess:
        std::fputs(message.c_str(), stdout);
        return 0;
    case Vostremar::App::ParseOutcome::ExitError:
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    case Vostremar::App::ParseOutcome::Run:
        break;
    }
    return Vostremar::App::RunGame(options);
}
