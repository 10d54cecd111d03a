// LPT1: a byte sink with the BIOS printer status, spooled to a file per job or piped to a command.
#include "platform/printer.h"

#include <dirent.h>
#include <fcntl.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/cp437.h"
#include "platform/host.h"

namespace printer {
namespace {

enum class Kind { Folder, File, Pipe };

// BIOS status for a destination that cannot take the job: "selected, out of paper", which the
// programs report as a printer that is not connected.
constexpr uint8_t StatusNoDestination = 0x30;

std::string destination;
uint8_t currentStatus = StatusReady;
std::FILE* job = nullptr;
bool jobIsPipe = false;
// The command of a "|command" job: the shell that runs it, leader of its own process group, not
// yet waited for (0: none).
pid_t command = 0;
// At the program's end a command still running gets this long to finish its job, then it and
// what it started are ended.
constexpr int kCommandGraceMs = 3000;
constexpr int kCommandTermMs = 1000;
bool jobFailed = false;  // the job could not be started: its bytes are dropped
std::string jobFile;
std::string lastFile;
// Spool jobs also get a readable copy beside the .PRN: UTF-8, host line ends, a form feed on a
// line of its own at each page break, other control bytes left out.
std::FILE* textCopy = nullptr;
bool textPendingCr = false;
bool textAtLineStart = true;
bool textAfterFormFeed = false;  // the form feed's line is still open
bool exitHandlerSet = false;

std::string defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/kurswirbel/printer";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "/tmp") + "/.local/share/kurswirbel/printer";
}

const std::string& target() {
    if (destination.empty()) {
        destination = defaultFolder();
    }
    return destination;
}

bool isDir(const std::string& path) {
    struct stat sb {};
    return ::stat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

Kind kindOf(const std::string& dest) {
    if (!dest.empty() && dest[0] == '|') {
        return Kind::Pipe;
    }
    if (isDir(dest)) {
        return Kind::Folder;
    }
    struct stat sb {};
    if (::stat(dest.c_str(), &sb) == 0) {
        return Kind::File;
    }
    if (dest.size() >= 4) {
        std::string ext = dest.substr(dest.size() - 4);
        for (char& c : ext) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (ext == ".prn") {
            return Kind::File;
        }
    }
    return Kind::Folder;
}

bool makeDirs(const std::string& path) {
    if (path.empty() || isDir(path)) {
        return !path.empty();
    }
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirs(path.substr(0, slash))) {
        return false;
    }
    return ::mkdir(path.c_str(), 0777) == 0 || errno == EEXIST;
}

// The number after the highest LPT1-nnnn.PRN in the folder, so that jobs keep their order even
// when older spool files were removed.
int nextJobNumber(const std::string& folder) {
    int highest = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 1;
    }
    while (dirent* de = ::readdir(dir)) {
        std::string name = de->d_name;
        if (name.size() < 10 || name.compare(0, 5, "LPT1-") != 0 ||
            name.compare(name.size() - 4, 4, ".PRN") != 0) {
            continue;
        }
        std::string digits = name.substr(5, name.size() - 9);
        bool allDigits = !digits.empty() && digits.size() <= 8;
        for (char c : digits) {
            allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
        }
        if (allDigits) {
            highest = std::max(highest, std::atoi(digits.c_str()));
        }
    }
    ::closedir(dir);
    return highest + 1;
}

void textPut(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), textCopy);
}

void textByte(uint8_t byte) {
    if ((textPendingCr || textAfterFormFeed) && byte != '\n' && byte != '\r') {
        textPut("\n");  // a CR on its own ends the line as well; a page starts on a new line
        textAtLineStart = true;
        textAfterFormFeed = false;
    }
    if (textPendingCr && byte == '\r') {
        textPut("\n");
    }
    textPendingCr = false;
    if (byte == '\r') {
        textPendingCr = true;
    } else if (byte == '\n') {
        textPut("\n");
        textAtLineStart = true;
        textAfterFormFeed = false;
        std::fflush(textCopy);
    } else if (byte == 12) {
        textPut(textAtLineStart ? "\f" : "\n\f");
        textAtLineStart = false;
        textAfterFormFeed = true;
        std::fflush(textCopy);
    } else if (byte == '\t' || byte >= 32) {
        textPut(cp437::toUtf8(std::string(1, static_cast<char>(byte))));
        textAtLineStart = false;
    }
}

void endTextCopy() {
    if (textCopy == nullptr) {
        return;
    }
    if (textPendingCr || !textAtLineStart) {
        textPut("\n");
    }
    std::fclose(textCopy);
    textCopy = nullptr;
}

void endJobAtExit() {
    shutdown();
}

// Starts `/bin/sh -c line` with its standard input from a pipe; returns the pipe's writing end
// (nullptr when it cannot start). The shell leads a process group of its own, so that the end of
// the program can end everything the command started, and it gets SIGTERM if the program dies
// without that (killed outright).
std::FILE* startCommand(const std::string& line) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return nullptr;
    }
    const pid_t parent = ::getpid();
    const char* const argv[] = {"sh", "-c", line.c_str(), nullptr};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return nullptr;
    }
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the program may have other threads.
        ::setpgid(0, 0);
#ifdef __linux__
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // ends with RUN, even when RUN is killed
#endif
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::signal(SIGPIPE, SIG_DFL);
        ::dup2(fds[0], 0);
        ::execv("/bin/sh", const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ::setpgid(pid, pid);  // also here, so that the group exists before anyone signals it
    ::close(fds[0]);
    std::FILE* f = ::fdopen(fds[1], "w");
    if (f == nullptr) {
        ::close(fds[1]);
    }
    command = pid;
    return f;
}

// Waits for the command to end, at most `ms` milliseconds (-1: as long as it takes, unless a
// signal asks the program to end). True when it has ended.
bool waitForCommand(int ms) {
    for (int waited = 0; command != 0; waited += 10) {
        int status = 0;
        pid_t done = ::waitpid(command, &status, WNOHANG);
        if (done == command || (done < 0 && errno == ECHILD)) {
            command = 0;
            break;
        }
        if ((ms >= 0 && waited >= ms) || (ms < 0 && host::closeSignalled() != 0)) {
            return false;
        }
        struct timespec tick = {0, 10 * 1000 * 1000};
        ::nanosleep(&tick, nullptr);
    }
    return true;
}

bool startJob() {
    const std::string& dest = target();
    Kind kind = kindOf(dest);
    if (kind == Kind::Pipe) {
        // The command may end before it has read everything; the program must not die of it.
        std::signal(SIGPIPE, SIG_IGN);
        waitForCommand(-1);  // one that an ending program stopped waiting for
        job = startCommand(dest.substr(1));
        jobIsPipe = true;
        jobFile.clear();
    } else if (kind == Kind::File) {
        job = std::fopen(dest.c_str(), "abe");
        jobIsPipe = false;
        jobFile = dest;
    } else {
        if (!makeDirs(dest)) {
            return false;
        }
        int first = nextJobNumber(dest);
        for (int n = first; n < first + 1000 && job == nullptr; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "LPT1-%04d.PRN", n);
            std::string path = dest + "/" + name;
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                job = ::fdopen(fd, "wb");
                if (job == nullptr) {
                    ::close(fd);
                }
                jobFile = path;
                std::string txt = path.substr(0, path.size() - 4) + ".txt";
                textCopy = std::fopen(txt.c_str(), "we");
                textPendingCr = false;
                textAtLineStart = true;
                textAfterFormFeed = false;
            } else if (errno != EEXIST) {
                break;
            }
        }
        jobIsPipe = false;
    }
    if (job == nullptr) {
        jobFile.clear();
        return false;
    }
    if (!exitHandlerSet) {
        exitHandlerSet = true;
        std::atexit(endJobAtExit);
    }
    return true;
}

// Whether a job could be started now: the folder can be made and written, the file appended.
bool destinationUsable() {
    const std::string& dest = target();
    switch (kindOf(dest)) {
        case Kind::Pipe:
            return dest.size() > 1;
        case Kind::File: {
            struct stat sb {};
            if (::stat(dest.c_str(), &sb) == 0) {
                return S_ISREG(sb.st_mode) && ::access(dest.c_str(), W_OK) == 0;
            }
            size_t slash = dest.find_last_of('/');
            std::string parent = slash == std::string::npos ? "." : dest.substr(0, slash);
            return ::access(parent.empty() ? "/" : parent.c_str(), W_OK) == 0;
        }
        case Kind::Folder:
            return makeDirs(dest) && ::access(dest.c_str(), W_OK) == 0;
    }
    return false;
}

}  // namespace

void setDestination(const std::string& dest) {
    endJob();
    destination = dest;
}

uint8_t status() {
    if (!isReady(currentStatus)) {
        return currentStatus;
    }
    if (jobFailed || (job == nullptr && !destinationUsable())) {
        return StatusNoDestination;
    }
    return currentStatus;
}

void setStatus(uint8_t s) {
    currentStatus = s;
}

uint8_t printByte(uint8_t byte) {
    if (!isReady(currentStatus)) {
        return currentStatus;
    }
    if (job == nullptr && !jobFailed && !startJob()) {
        jobFailed = true;
    }
    if (jobFailed) {
        return StatusNoDestination;
    }
    std::fputc(byte, job);
    if (textCopy != nullptr) {
        textByte(byte);
    }
    if (!jobIsPipe && (byte == '\n' || byte == 12)) {
        std::fflush(job);  // finished lines and pages are on disk even if the program dies
    }
    return currentStatus;
}

uint8_t printText(const std::string& cp437) {
    uint8_t s = currentStatus;
    for (char c : cp437) {
        s = printByte(static_cast<uint8_t>(c));
        if (!isReady(s)) {
            break;
        }
    }
    return s;
}

void endJob() {
    if (job != nullptr) {
        std::fclose(job);  // a command sees the end of its input
        job = nullptr;
        lastFile = jobFile;
        if (jobIsPipe) {
            waitForCommand(-1);
        }
    }
    endTextCopy();
    jobFailed = false;
}

void shutdown() {
    endJob();
    if (command != 0 && !waitForCommand(kCommandGraceMs)) {
        ::kill(-command, SIGTERM);
        if (!waitForCommand(kCommandTermMs)) {
            ::kill(-command, SIGKILL);
            waitForCommand(-1);
        }
    }
}

std::string lastJobFile() {
    return job != nullptr ? jobFile : lastFile;
}

}  // namespace printer
