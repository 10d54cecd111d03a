// A small batch interpreter for the lines INSTALL writes: ECHO, CLS, CD, drive changes, RUN.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <sstream>

#include "apps/kurswirbel/launcher.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"

// Runs a DOS batch file line by line and starts the programs it names as host processes. runBatch
// reads the file through dosfs, trims and splits each line and tries the built-in commands in
// turn; what is left goes to findProgram for a host path and then to startProgram, which spawns it
// and waits. The current drive and directory live in dosfs, so a CD line affects later lines, the
// program lookup and the --cwd a child gets. Drives and options come from the shared settings,
// which must be filled before a program starts.
extern char** environ;

namespace launcher {

namespace {

// The programs a batch line may start: the game and the installer of the distribution.
const char* const kPrograms[] = {"RUN", "INSTALL"};
// Said both for a batch file that cannot be read and for a line that names no startable program.
const char* const kNotFound = "Befehl oder Dateiname nicht gefunden";

std::string upper(std::string s) {
    for (char& c : s) {
        // The cast keeps bytes above 0x7F, such as CP437 umlauts, from reaching toupper as
        // negative values, which would be undefined behaviour.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    // The end set also holds \r, because getline splits at \n only and leaves the \r of a DOS line
    // end on the line.
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string w;
    while (in >> w) {
        out.push_back(w);
    }
    return out;
}

// Takes text in CP437, as batch files and the literals here hold it: \x81 is the u umlaut.
void say(const std::string& cp437Line) {
    std::string utf8 = cp437::toUtf8(cp437Line) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

// DOS has no execute bit: a program file copied by the installer must still start.
void makeExecutable(const std::string& host) {
    struct stat sb {};
    // Execute is added for the owner, and for group and others only where they may already read:
    // 0644 becomes 0755, 0600 becomes 0700.
    if (::stat(host.c_str(), &sb) == 0 && (sb.st_mode & S_IXUSR) == 0) {
        ::chmod(host.c_str(), sb.st_mode | S_IXUSR | ((sb.st_mode & S_IRGRP) ? S_IXGRP : 0) |
                                  ((sb.st_mode & S_IROTH) ? S_IXOTH : 0));
    }
}

// The host file of a program name in the current directory, as DOS looks for it (.COM first).
bool findProgram(const std::string& name, std::string& host) {
    bool known = false;
    for (const char* p : kPrograms) {
        // The comparison is exact, so the caller must pass the name in upper case and without an
        // extension.
        known = known || name == p;
    }
    if (!known) {
        return false;
    }
    for (const char* ext : {".COM", ".EXE"}) {
        if (dosfs::exists(name + ext) && dosfs::resolve(name + ext, host) == dosfs::ioOk) {
            return true;
        }
    }
    return false;
}

// "CD\", "CD \", "CD..", "CD WIRBEL" or just "CD" (shows the directory).
bool changeDirectory(const std::string& line) {
    std::string u = upper(line);
    // The character after CD decides: "CD\" and "CD.." pass, while "CDX" is no directory command
    // and is left to the later cases of runBatch.
    if (u.compare(0, 2, "CD") != 0 ||
        (u.size() > 2 && std::isalnum(static_cast<unsigned char>(u[2])))) {
        return false;
    }
    std::string arg = trim(line.substr(2));
    if (arg.empty()) {
        say(dosfs::currentDir());
    } else if (dosfs::changeDir(arg) != dosfs::ioOk) {
        say("Ung\x81ltiges Verzeichnis");
    }
    // True means that the line was a CD command, even if the change failed; otherwise runBatch
    // would go on to look for a program of that name.
    return true;
}

}  // namespace

int startProgram(const std::string& hostPath, const std::vector<std::string>& platformArgs,
                 const std::vector<std::string>& dosArgs) {
    makeExecutable(hostPath);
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
        // The pointers lead into the strings of args, so args must not change between here and the
        // spawn.
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    // Text still buffered here would otherwise appear after the child's output.
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, hostPath.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "kurswirbel: cannot start %s\n", hostPath.c_str());
        return 127;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal gives 128 plus the signal number, as in a shell: signal 11 gives
    // 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runBatch(const std::string& dosPath) {
    std::vector<uint8_t> bytes;
    if (dosfs::readAll(dosPath, bytes) != dosfs::ioOk) {
        say(kNotFound);
        return 1;
    }
    std::string text(bytes.begin(), bytes.end());
    std::stringstream lines(text);
    std::string raw;
    int code = 0;
    while (std::getline(lines, raw)) {
        std::string line = trim(raw);
        // Command lines are not echoed: KW.BAT clears the screen after ECHO OFF anyway.
        if (!line.empty() && line[0] == '@') {
            // "@ECHO OFF" becomes "ECHO OFF"; a lone "@" becomes empty and is skipped below.
            line = trim(line.substr(1));
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> w = words(line);
        std::string command = upper(w[0]);
        if (command == "ECHO") {
            // The line is trimmed and its first word is ECHO, so the text starts after 4
            // characters. ON and OFF are accepted without effect.
            std::string rest = trim(line.substr(4));
            if (upper(rest) != "OFF" && upper(rest) != "ON") {
                say(rest);
            }
        } else if (command == "CLS" || command == "REM") {
            // The game clears its own screen; a terminal keeps what it showed.
        } else if (changeDirectory(line)) {
        } else if (command.size() == 2 && command[1] == ':' &&
                   std::isalpha(static_cast<unsigned char>(command[0]))) {
            if (dosfs::setCurrentDrive(command[0]) != dosfs::ioOk) {
                say("Ung\x81ltige Laufwerksangabe");
            }
        } else {
            std::string host;
            if (!findProgram(command, host)) {
                // An unknown command does not end the batch, and code keeps the result of the last
                // program started.
                say(kNotFound);
                continue;
            }
            std::vector<std::string> dosArgs(w.begin() + 1, w.end());
            std::vector<std::string> options = settings.passThrough;
            // INSTALL must not get these options: a --keys script here is meant for the game.
            if (command == "RUN") {
                options.insert(options.end(), settings.runOnlyOptions.begin(),
                               settings.runOnlyOptions.end());
            }
            code = startProgram(host, options, dosArgs);
        }
    }
    return code;
}

}  // namespace launcher
