// The exit handler: the line a user sees for each fatal IO result, and the exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "fatal/fatal.h"
#include "platform/graph.h"

namespace {

// Runs fatal::ioError in a child process whose standard output goes to a file; returns the file.
std::string outputOf(int ioResult) {
    std::string path = testing::TempDir() + "/exithandler_" + std::to_string(::getpid()) + "_" +
                       std::to_string(ioResult) + ".txt";
    EXPECT_EXIT(
        {
            if (std::freopen(path.c_str(), "w", stdout) == nullptr) {
                std::_Exit(9);
            }
            graph::initGraph(graph::EgaVgaCard, 0);
            fatal::ioError(ioResult);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ExitHandler, OneLinePerIoResult) {
    struct Case {
        int io;
        const char* line;
    };
    const Case cases[] = {
        {101, "Nicht genügend Platz auf Diskette bzw. Festplatte\n"},
        {150, "Diskette/Festplatte schreibgeschützt\n"},
        {2, "Unbekannte Fehlernummer\n"},
        {100, "Unbekannte Fehlernummer\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputOf(c.io), c.line) << c.io;
    }
}

// Graphics that cannot start end through the same path, with exit code 1.
TEST(ExitHandler, FailedGraphicsEndWithCodeOne) {
    std::string path =
        testing::TempDir() + "/exithandler_" + std::to_string(::getpid()) + "_gfx.txt";
    EXPECT_EXIT(
        {
            if (std::freopen(path.c_str(), "w", stdout) == nullptr) {
                std::_Exit(9);
            }
            fatal::graphicsFailed("Grafik-Fehler: Graphics hardware not detected");
        },
        testing::ExitedWithCode(1), "");
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "Grafik-Fehler: Graphics hardware not detected\n");
}

}  // namespace
