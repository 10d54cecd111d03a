// The launcher's own programs RUN and INSTALL, and starting them.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "apps/kurswirbel/launcher.h"
#include "platform/dosfs.h"
#include "platform/host.h"

#ifndef KW_LIBEXEC_DIR
#define KW_LIBEXEC_DIR "libexec/kurswirbel"
#endif

extern char** environ;

namespace launcher {

namespace {

namespace fs = std::filesystem;

bool runnable(const fs::path& p) {
    struct stat sb {};
    return ::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

const int kCloseSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The program being waited for (0: none) and the last close signal that reached the launcher.
volatile std::sig_atomic_t running = 0;
volatile std::sig_atomic_t signalled = 0;

// Only async-signal-safe work: note the signal and hand it to the running program, which
// saves and ends as on a closed window; the launcher goes on waiting for it.
extern "C" void passOnCloseSignal(int signal) {
    signalled = signal;
    if (running > 0) {
        ::kill(static_cast<pid_t>(running), signal);
    }
}

void blockCloseSignals(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kCloseSignals) {
        sigaddset(&set, s);
    }
    ::sigprocmask(how, &set, nullptr);
}

// Waits for the program to end. It stays a zombie until `running` no longer names it, so that
// a signal arriving meanwhile can never reach another process that got its number. Returns the
// exit code, or -1 with errno set when it cannot be waited for.
int waitFor(pid_t pid) {
    siginfo_t info {};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
        if (errno != EINTR) {
            running = 0;
            return -1;
        }
    }
    running = 0;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

void passOnCloseSignals() {
    // A program that waits for its children needs their exit status: an inherited "ignore"
    // would let them vanish unseen.
    ::signal(SIGCHLD, SIG_DFL);
    for (int s : kCloseSignals) {
        struct sigaction old {};
        ::sigaction(s, nullptr, &old);
        if (old.sa_handler == SIG_IGN) {
            continue;  // nohup, a background job: the program inherits the ignore as well
        }
        struct sigaction sa {};
        sa.sa_handler = passOnCloseSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(s, &sa, nullptr);
    }
}

std::string programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path() : self.parent_path()).string();
}

bool sameBytes(const std::string& a, const std::string& b) {
    std::vector<uint8_t> x;
    std::vector<uint8_t> y;
    return dosfs::readAll(a, x, UINT32_MAX) == dosfs::ioOk &&
           dosfs::readAll(b, y, UINT32_MAX) == dosfs::ioOk && x == y;
}

std::string ownProgram(const std::string& name) {
    fs::path here = programFolder();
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
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::fflush(stdout);
    // Held back from here until the program's number is known, so that none gets lost between
    // the start and the wait; the program itself starts with none held back.
    blockCloseSignals(SIG_BLOCK);
    if (int s = signalled; s != 0) {
        blockCloseSignals(SIG_UNBLOCK);
        std::fprintf(stderr, "kurswirbel: SIG%s came first: %s is not started\n",
                     host::closeSignalName(s).c_str(), fs::path(hostPath).filename().c_str());
        return 128 + s;
    }
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, hostPath.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        blockCloseSignals(SIG_UNBLOCK);
        std::fprintf(stderr, "kurswirbel: cannot start %s\n", hostPath.c_str());
        return 127;
    }
    running = pid;
    blockCloseSignals(SIG_UNBLOCK);
    int code = waitFor(pid);
    if (code < 0) {
        std::fprintf(stderr, "kurswirbel: cannot wait for %s: %s\n", hostPath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    return code;
}

}  // namespace launcher
