#include "app/Game.h"
#include "app/Options.h"

#include <cstdio>

int main(int argc, char** argv)
{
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
