// kwdata: checks the content sources and writes the game's data files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kwdata/kwdata.h"

// Sorts the command line into the --partial switch and two paths, hands them to compileContent and
// prints what the report holds, warnings before errors, on stderr. The exit code is
// compileContent's own result, or 2 for wrong usage.
int main(int argc, char** argv) {
    kwdata::Options options;
    std::vector<std::string> paths;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--partial") == 0) {
            options.partial = true;
        } else {
            paths.push_back(argv[k]);
        }
    }
    // An unknown option lands among the paths, so "--x A B" counts as three and gets the usage
    // text.
    if (paths.size() != 2) {
        std::fputs(
            "usage: kwdata [--partial] CONTENTDIR OUTDIR\n"
            "  --partial  missing or faulty sources are warnings; the others are written\n",
            stderr);
        return 2;
    }
    kwdata::Report report;
    int rc = kwdata::compileContent(paths[0], paths[1], options, report);
    for (const std::string& w : report.warnings) {
        std::fprintf(stderr, "%s\n", w.c_str());
    }
    for (const std::string& e : report.errors) {
        std::fprintf(stderr, "%s\n", e.c_str());
    }
    if (rc != 0) {
        std::fprintf(stderr, "kwdata: %zu error(s), nothing written\n", report.errors.size());
    }
    return rc;
}
