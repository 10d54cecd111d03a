// kwsim: plays many seeded games without screens and prints the balance figures per strategy.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/kwsim/kwsim.h"

namespace {

// Fills the options from the command line, starting from the built-in content folder, has
// kwsim::run play the games and prints the summaries as a table or as JSON. Each value is checked
// as it is read, so the first bad one ends the program with the usage text and 2 before a game is
// played; a failed run gives 1. Results go to stdout, complaints to stderr.
const char* const kUsage =
    "usage: kwsim [--games N] [--rounds R[,R...]] [--players P] [--seed S]\n"
    "             [--strategy cash|hold|random|securities|skilled|taxfree] [--content DIR]\n"
    "             [--capital DM] [--layout ega|cga] [--json] [--no-timing]\n"
    "--no-timing leaves games per second at 0, so that a seed always gives the same output.\n";

// Accepts text only if strtol used all of it: "12x" stops at the x and fails. Empty text needs its
// own test, because there too the end pointer stands on the terminator. value is set even when the
// answer is false.
bool parseWhole(const std::string& text, long min, long max, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= min && value <= max;
}

// Returns the exit code, so that main can complain and leave in one statement.
int usage(const std::string& why) {
    std::fprintf(stderr, "kwsim: %s\n%s", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    kwsim::Options options;
    options.contentDir = KW_DEFAULT_CONTENT;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
            continue;
        }
        if (arg == "--no-timing") {
            options.timing = false;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The options handled below all take a value, so none of them can stand last. An unknown
        // option in last place ends here too, hence the double wording.
        if (i + 1 >= argc) {
            return usage(arg == "" ? "empty argument" : "missing value or unknown option " + arg);
        }
        std::string value = argv[++i];
        long n = 0;
        if (arg == "--games") {
            if (!parseWhole(value, 1, 10000000, n))
                return usage("--games wants 1..10000000");
            options.games = static_cast<int>(n);
        } else if (arg == "--rounds") {
            // A later --rounds replaces the list of an earlier one instead of adding to it.
            options.rounds.clear();
            std::stringstream list(value);
            std::string item;
            // "10,20" gives two entries; "10,,20" fails on the empty item in the middle.
            while (std::getline(list, item, ',')) {
                if (!parseWhole(item, 1, 250, n))
                    return usage("--rounds wants 1..250");
                options.rounds.push_back(static_cast<int>(n));
            }
            // An empty value never enters the loop, so only this test catches it.
            if (options.rounds.empty())
                return usage("--rounds wants 1..250");
        } else if (arg == "--players") {
            if (!parseWhole(value, 1, 4, n))
                return usage("--players wants 1..4");
            options.players = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!parseWhole(value, 0, 4294967295L, n))
                return usage("--seed wants 0..4294967295");
            options.seed = static_cast<uint32_t>(n);
        } else if (arg == "--strategy") {
            kwsim::Strategy s;
            // "all" adds nothing to the list, while names from repeated options add up.
            if (value != "all") {
                if (!kwsim::strategyFromName(value, s))
                    return usage("unknown strategy " + value);
                options.strategies.push_back(s);
            }
        } else if (arg == "--content") {
            options.contentDir = value;
        } else if (arg == "--capital") {
            if (!parseWhole(value, 501, 1000000, n))
                return usage("--capital wants 501..1000000");
            options.capital = static_cast<double>(n);
        } else if (arg == "--layout") {
            if (value == "ega") {
                options.variant = GraphicsVariant::EgaVga;
            } else if (value == "cga") {
                options.variant = GraphicsVariant::CgaHercules;
            } else {
                return usage("--layout wants ega or cga");
            }
        } else {
            return usage("unknown option " + arg);
        }
    }
    std::vector<kwsim::Summary> summaries;
    std::string error;
    if (!kwsim::run(options, summaries, error)) {
        std::fprintf(stderr, "kwsim: %s\n", error.c_str());
        return 1;
    }
    std::string out =
        json ? kwsim::formatJson(options, summaries) : kwsim::formatTable(options, summaries);
    std::fputs(out.c_str(), stdout);
    return 0;
}
