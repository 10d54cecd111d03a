// RUN: the game, the portfolio manager and the information pages on our model of a 1990 PC.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host.h"
#ifdef KW_HAVE_WINDOW
#include "platform/backend/sdl/sdl_backend.h"
#endif
#ifdef KW_HAVE_WEB
#include "platform/backend/web/web_backend.h"
#endif
#include "shell/shell.h"

// Registers the backends this build has, parses the command line and starts the host before the
// shell runs with the arguments collected in dosArgs. Bad options or a failed start give 2.
int main(int argc, char** argv) {
#ifdef KW_HAVE_WINDOW
    sdlbackend::registerBackend();
#endif
#ifdef KW_HAVE_WEB
    webbackend::registerBackend();
#endif
    host::Options options;
    std::vector<std::string> dosArgs;
    std::string error;
    if (!host::parseOptions(argc, argv, options, dosArgs, error)) {
        std::fprintf(stderr, "RUN: %s\n%s", error.c_str(), host::helpText("RUN").c_str());
        return 2;
    }
    // Help that was asked for goes to stdout with 0; after a bad option the same text goes to
    // stderr with 2.
    if (options.help) {
        std::fputs(host::helpText("RUN").c_str(), stdout);
        return 0;
    }
    if (!host::start(options, "RUN", error)) {
        std::fprintf(stderr, "RUN: %s\n", error.c_str());
        return 2;
    }
    host::exitProgram(shell::runMain(dosArgs));
}
