// The launcher's own programs RUN and INSTALL, and starting them.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "apps/kurswirbel/launcher.h"
#include "platform/dosfs.h"

#ifndef KW_LIBEXEC_DIR
#define KW_LIBEXEC_DIR "libexec/kurswirbel"
#endif

extern char** environ;

namespace launcher {

namespace {

namespace fs = std::filesystem;

// A directory can carry the execute bit too, hence the regular-file test; stat follows links, so a
// link to a program passes.
bool runnable(const fs::path& p) {
    struct stat sb {};
    return ::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

// The link names the real binary, so starting through a symlink still gives the folder it lies in;
// the current directory stands in when the link can't be read.
std::string programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path() : self.parent_path()).string();
}

// A failed read of either file counts as different, even when both fail.
bool sameBytes(const std::string& a, const std::string& b) {
    std::vector<uint8_t> x;
    std::vector<uint8_t> y;
    return dosfs::readAll(a, x, UINT32_MAX) == dosfs::ioOk &&
           dosfs::readAll(b, y, UINT32_MAX) == dosfs::ioOk && x == y;
}

std::string ownProgram(const std::string& name) {
    fs::path here = programFolder();
    // With the default folder, a launcher in /usr/local/bin looks for RUN at
    // /usr/local/libexec/kurswirbel/RUN.
    fs::path installed = here.parent_path() / KW_LIBEXEC_DIR / name;
    if (runnable(installed)) {
        return installed.string();
    }
    // A build tree keeps every program in build/bin; elsewhere (PREFIX/bin) a program of that
    // name beside the launcher belongs to someone else.
    std::error_code ec;
    if (fs::exists(here.parent_path() / "CMakeCache.txt", ec) && runnable(here / name)) {
        return (here / name).string();
    }
    // Empty means that neither place holds a runnable program.
    return "";
}

int startProgram(const std::string& hostPath, const std::vector<std::string>& platformArgs,
                 const std::vector<std::string>& dosArgs) {
    std::vector<std::string> args = {hostPath};
    for (const std::string& d : {settings.driveA, settings.driveB, settings.driveC}) {
        if (!d.empty()) {
            args.insert(args.end(), {"--drive", d});
        }
    }
    args.insert(args.end(), {"--cwd", dosfs::currentDir()});
    args.insert(args.end(), platformArgs.begin(), platformArgs.end());
    args.insert(args.end(), dosArgs.begin(), dosArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        // These pointers reach into the strings of args, which must stay unchanged until the
        // spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // Buffered text of the launcher would otherwise appear after the child's output.
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, hostPath.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "kurswirbel: cannot start %s\n", hostPath.c_str());
        return 127;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A program killed by a signal returns 128 plus its number, as in a shell: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace launcher
