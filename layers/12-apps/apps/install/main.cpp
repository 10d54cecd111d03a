// INSTALL: copies the distribution disks onto a drive and writes the start batch file KW.BAT.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "install/install.h"
#include "platform/host.h"
#ifdef KW_HAVE_WINDOW
#include "platform/backend/sdl/sdl_backend.h"
#endif

namespace {

namespace fs = std::filesystem;

// The folder of this program file.
fs::path programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// Without --drive the installer starts as from the program disk in A: (the disk it lies on,
// or the build's disk1 beside build/bin), with the EGA/VGA disk as A:'s second disk and the
// user's drive C:.
void defaultDrives(host::Options& options) {
    if (!options.drives.empty()) {
        return;
    }
    fs::path here = programFolder();
    fs::path disk1 = fs::exists(here / "RUN.EXE") ? here : here.parent_path() / "dist" / "disk1";
    host::DriveOption a{'A', {disk1.string()}};
    fs::path disk2 = disk1.parent_path() / "disk2";
    if (fs::is_directory(disk2)) {
        a.dirs.push_back(disk2.string());
    }
    fs::path c = fs::path(host::dataHome()) / "C";
    std::error_code ec;
    fs::create_directories(c, ec);
    options.drives.push_back(a);
    options.drives.push_back(host::DriveOption{'C', {c.string()}});
    if (options.cwd.empty()) {
        options.cwd = "A:\\";
    }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef KW_HAVE_WINDOW
    sdlbackend::registerBackend();
#endif
    host::Options options;
    std::vector<std::string> dosArgs;
    std::string error;
    if (!host::parseOptions(argc, argv, options, dosArgs, error)) {
        std::fprintf(stderr, "INSTALL: %s\n%s", error.c_str(), host::helpText("INSTALL").c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::helpText("INSTALL").c_str(), stdout);
        std::fputs(
            "Without --drive: A: is the program disk (with the EGA/VGA disk as its second\n"
            "disk, Ctrl+F4 changes it), C: the folder C in the user's data folder.\n",
            stdout);
        return 0;
    }
    defaultDrives(options);
    if (!host::start(options, "INSTALL", error)) {
        std::fprintf(stderr, "INSTALL: %s\n", error.c_str());
        return 2;
    }
    install::runInstaller();
}
