// The manual beside the program, opened with the desktop's opener.
#include "platform/manual.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <spawn.h>
#endif

#include <cerrno>
#include <filesystem>
#include <vector>

extern char** environ;

namespace manual {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPage = "spielanleitung.html";

std::vector<pid_t> openers;  // started and not yet collected

void collect() {
    for (size_t i = 0; i < openers.size();) {
        if (waitpid(openers[i], nullptr, WNOHANG) != 0) {
            openers.erase(openers.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

// The opener on `page`, its standard input and output on /dev/null (its messages are the
// desktop's, not ours); no shell in between, so the path is one argument whatever it holds.
pid_t spawnOpener(const std::string& page) {
#ifdef __EMSCRIPTEN__
    // The web page serves the manual beside itself; there is nothing to start.
    (void)page;
    return -1;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(page.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
#endif
}

}  // namespace

std::string path() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "";
    }
    // The program sits in PREFIX/bin or PREFIX/libexec/kurswirbel, or in the build tree's bin.
    for (fs::path dir = self.parent_path().parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        for (const fs::path& candidate :
             {dir / "share" / "doc" / "kurswirbel" / kPage, dir / "manual" / kPage}) {
            if (fs::is_regular_file(candidate, ec)) {
                return candidate.string();
            }
        }
        if (dir.filename() != "libexec") {
            break;
        }
    }
    return "";
}

bool open(const std::string& page) {
    collect();
    if (page.empty()) {
        return false;
    }
    pid_t pid = spawnOpener(page);
    if (pid < 0) {
        return false;
    }
    openers.push_back(pid);
    return true;
}

int openAndWait(const std::string& page) {
    pid_t pid = page.empty() ? -1 : spawnOpener(page);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace manual
