// Installer: the installation dialogue, the copying of the disks and the start batch file KW.BAT.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace install {

// The program INSTALL: the whole dialogue on the text screen, then the copying and KW.BAT
// (none when RUN.EXE could not be copied). Never returns; ends with exit code 0 (1 when files
// could not be copied).
[[noreturn]] void runInstaller();

// Copies every normal file that `mask` finds ("A:\*.*" or one file name) into `targetDir`
// (ending in "\") under the same name, showing the progress lines at (x, y) in attr. A file
// that cannot be opened, created or completely written is removed from the target and its name
// is added to notCopied().
void copyFiles(const std::string& mask, const std::string& targetDir, int x, int y, uint8_t attr);
// One file of copyFiles: sourceDir + name to targetDir + name in blocks of 65520 bytes. False
// when the file could not be copied completely (the partial copy is then removed); `error`, when
// given, gets the IO result of the step that failed (ioOk on success).
bool copyOneFile(const std::string& sourceDir, const std::string& name,
                 const std::string& targetDir, int x, int y, uint8_t attr, int* error = nullptr);
// The names copyFiles could not copy since the start of the program, in order, and the IO
// result that stopped each (same order).
const std::vector<std::string>& notCopied();
const std::vector<int>& notCopiedErrors();

// The bytes of KW.BAT (CR LF line ends). Hard disk: in installPath, "RUN HD <drive> <card>";
// without a hard disk: in the root of the source disk, "RUN D3 <drive><drive> <card>".
std::string hardDiskBatch(const std::string& installPath, const std::string& cardName);
std::string diskBatch(char sourceDrive, const std::string& cardName);

// The copying of a hard-disk installation without the dialogue (the launcher's first start):
// card 1 CGA .. 4 VGA, the EGA/VGA disk taken from egaDrive instead of asking for a disk change.
// Creates installPath when missing, copies and writes KW.BAT there, unless RUN.EXE could not be
// copied (a KW.BAT of before then stays). Returns the IO result of the first fatal failure
// (directory or KW.BAT), else 0; notCopied() names files that failed.
int installQuietly(char sourceDrive, char egaDrive, int cardChoice, const std::string& installPath);

// The card names of the choices 1..4: "CGA", "HGC", "EGA", "VGA".
extern const char* const kCardNames[5];

}  // namespace install
