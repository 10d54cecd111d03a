// A small batch interpreter for the lines INSTALL writes: ECHO, CLS, CD, drive changes, RUN.
// A batch file lies on a drive, so it is outside input: a line may start only the launcher's
// own RUN or INSTALL, and only with their DOS parameters.
#include <cctype>
#include <cstdio>
#include <sstream>

#include "apps/kurswirbel/launcher.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"

namespace launcher {

namespace {

const char* const kNotFound = "Befehl oder Dateiname nicht gefunden";
// The longest command line DOS takes.
constexpr size_t kMaxLine = 127;

// The DOS parameters a program of the distribution takes, by position.
enum class Form { InstallKind, DriveLetters, Card };
struct ProgramRule {
    const char* name;
    std::vector<Form> forms;
    const char* takes;  // what the parameters are, for the launcher's message
};
const ProgramRule kPrograms[] = {
    {"RUN",
     {Form::InstallKind, Form::DriveLetters, Form::Card},
     "RUN takes HD, D5 or D3, the drive letter(s) and CGA, HGC, EGA or VGA"},
    {"INSTALL", {}, "INSTALL takes no parameters"},
};

// Why a batch line is not run: what the DOS screen shows and what the launcher says.
enum class Refusal { None, Option, Parameter, TooMany, LineTooLong };
struct RefusalText {
    const char* dos;  // CP437; the refused word follows
    const char* why;  // nullptr: the program's own rule
};
const RefusalText kRefusals[] = {
    {"", ""},
    {"Ung\x81ltiger Parameter - ",
     "platform options (--...) come only from the launcher's command line"},
    {"Ung\x81ltiger Parameter - ", nullptr},
    {"Zu viele Parameter - ", nullptr},
    {"Befehlszeile zu lang", "longer than 127 characters"},
};

std::string upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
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

void say(const std::string& cp437Line) {
    std::string utf8 = cp437::toUtf8(cp437Line) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

bool isAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
}

// A parameter of its form, in any case ("hd" reaches RUN, which decides what it makes of it).
bool fits(Form form, const std::string& word) {
    std::string u = upper(word);
    switch (form) {
        case Form::InstallKind:
            return u == "HD" || u == "D5" || u == "D3";
        case Form::DriveLetters: {
            // "C", "C:", "AB" or "AB:".
            size_t letters = !u.empty() && u.back() == ':' ? u.size() - 1 : u.size();
            if (letters < 1 || letters > 2) {
                return false;
            }
            for (size_t i = 0; i < letters; ++i) {
                if (!isAlpha(u[i])) {
                    return false;
                }
            }
            return true;
        }
        case Form::Card:
            return u == "CGA" || u == "HGC" || u == "EGA" || u == "VGA";
    }
    return false;
}

// The first parameter the program does not take (with `word` set to it), else Refusal::None.
Refusal checkParameters(const ProgramRule& program, const std::vector<std::string>& params,
                        std::string& word) {
    for (size_t i = 0; i < params.size(); ++i) {
        word = params[i];
        if (word.compare(0, 2, "--") == 0) {
            return Refusal::Option;
        }
        if (i >= program.forms.size()) {
            return program.forms.empty() ? Refusal::Parameter : Refusal::TooMany;
        }
        if (!fits(program.forms[i], word)) {
            return Refusal::Parameter;
        }
    }
    return Refusal::None;
}

// Shows why line `number` of the batch file is not run: the DOS line, and the launcher's reason.
void refuse(Refusal r, const std::string& word, const ProgramRule* program,
            const std::string& batch, int number) {
    const RefusalText& t = kRefusals[static_cast<int>(r)];
    say(t.dos + word);
    const char* why = t.why != nullptr ? t.why : program->takes;
    std::fprintf(stderr, "kurswirbel: %s line %d not run: %s\n", cp437::toUtf8(batch).c_str(),
                 number, why);
}

const ProgramRule* ruleOf(const std::string& command) {
    for (const ProgramRule& p : kPrograms) {
        if (command == p.name) {
            return &p;
        }
    }
    return nullptr;
}

std::string inCurrentDir(const std::string& name) {
    std::string dir = dosfs::currentDir();
    return dir + (!dir.empty() && dir.back() == '\\' ? "" : "\\") + name;
}

// The file DOS would start for a program name in the current directory (.COM first), as a DOS
// path; "" when there is none.
std::string findProgram(const std::string& name) {
    for (const char* ext : {".COM", ".EXE"}) {
        std::string path = inCurrentDir(name + ext);
        if (dosfs::exists(path)) {
            return path;
        }
    }
    return "";
}

// The launcher runs its own program in place of the drive's file; it says so when that file
// is not the one the program disk carries.
void noteDriveFile(const std::string& name, const std::string& path) {
    std::string disk = "A:\\" + name + ".EXE";
    if (!sameBytes(path, disk)) {
        std::fprintf(stderr,
                     "kurswirbel: %s is not the program disk's %s and is not run; the launcher's "
                     "own %s starts\n",
                     cp437::toUtf8(path).c_str(), disk.c_str(), name.c_str());
    }
}

// "CD\", "CD \", "CD..", "CD WIRBEL" or just "CD" (shows the directory).
bool changeDirectory(const std::string& line) {
    std::string u = upper(line);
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
    return true;
}

}  // namespace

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
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        if (raw.size() > kMaxLine) {
            refuse(Refusal::LineTooLong, "", nullptr, dosPath, number);
            code = 1;
            continue;
        }
        std::string line = trim(raw);
        // Command lines are not echoed: KW.BAT clears the screen after ECHO OFF anyway.
        if (!line.empty() && line[0] == '@') {
            line = trim(line.substr(1));
        }
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> w = words(line);
        std::string command = upper(w[0]);
        if (command == "ECHO") {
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
            const ProgramRule* program = ruleOf(command);
            std::string found = program != nullptr ? findProgram(program->name) : "";
            if (found.empty()) {
                say(kNotFound);
                continue;
            }
            std::vector<std::string> dosArgs(w.begin() + 1, w.end());
            std::string word;
            if (Refusal r = checkParameters(*program, dosArgs, word); r != Refusal::None) {
                refuse(r, word, program, dosPath, number);
                code = 1;
                continue;
            }
            std::string own = ownProgram(program->name);
            if (own.empty()) {
                std::fprintf(stderr, "kurswirbel: the launcher's own %s is missing\n",
                             program->name);
                code = 127;
                continue;
            }
            noteDriveFile(program->name, found);
            std::vector<std::string> options = settings.passThrough;
            if (command == "RUN") {
                options.insert(options.end(), settings.runOnlyOptions.begin(),
                               settings.runOnlyOptions.end());
            }
            code = startProgram(own, options, dosArgs);
        }
    }
    return code;
}

}  // namespace launcher
