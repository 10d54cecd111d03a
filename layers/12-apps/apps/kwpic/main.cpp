// kwpic: renders the picture sources into IFF ILBM files and decodes pictures to PNG.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kwpic/commands.h"

namespace {

// Runs one subcommand: main looks the first argument up in the commands table and returns the
// result of the function found there. No argument or an unknown name prints the usage and gives 2.
struct Command {
    const char* name;
    int (*run)(const kwpic::Args&);
    const char* usage;
};

// Both the lookup and the usage text go through this table, so a new row is enough for both.
const Command commands[] = {
    {"png", kwpic::cmdPng, "png FILE OUT.png      decode a picture with the game's decoder"},
    {"standin", kwpic::cmdStandin, "standin DIR           write simple stand-in pictures and data"},
    {"render", kwpic::cmdRender, "render OUTDIR         render every picture source"},
    {"sheet", kwpic::cmdSheet, "sheet OUT.png         contact sheet of every picture"},
    {"overlay", kwpic::cmdOverlay, "overlay NAME OUT.png  a picture with the game's drawing areas"},
};

void usage() {
    std::fputs("usage: kwpic COMMAND ...\n", stderr);
    for (const Command& c : commands) {
        std::fprintf(stderr, "  kwpic %s\n", c.usage);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage();
        return 2;
    }
    for (const Command& c : commands) {
        if (std::strcmp(argv[1], c.name) == 0) {
            // For "png A B" the command gets only A and B.
            return c.run(kwpic::Args(argv + 2, argv + argc));
        }
    }
    usage();
    return 2;
}
