// The four game files: creating, loading and saving players, control values and shares.
#include <vector>

#include "fatal/fatal.h"
#include "gamedata/gamedata.h"
#include "platform/dosfs.h"

namespace gamedata {

const char* const playerFileName = "SPIELER.DAT";
const char* const controlFileName = "STEUERNG.DAT";
const char* const startSharesFileName = "AKTIERUN.DAT";
const char* const sharesFileName = "AKTIEN-1.DAT";
// Present while a save puts its three files in place.
const char* const saveMarkName = "SICHERN.$$$";

namespace {

std::string pathOf(const char* name) {
    return gameState.programDrive + name;
}

// A file operation that must succeed: any error ends the program through the exit handler.
void mustSucceed(int ioResult) {
    if (ioResult != dosfs::ioOk) {
        fatal::ioError(ioResult);
    }
}

// An existing game file takes its new first bytes; whatever it held beyond them stays. The
// file is replaced whole, so a full disk or a killed program never leaves it half written. A
// missing file is reported to the caller; any other failure ends the program.
int saveOver(const char* name, const std::vector<uint8_t>& bytes) {
    dosfs::File file;
    int result = dosfs::open(file, pathOf(name), dosfs::ReadOnly);
    if (result != dosfs::ioOk) {
        return result;
    }
    dosfs::close(file);
    mustSucceed(dosfs::replaceFile(pathOf(name), bytes, true));
    return dosfs::ioOk;
}

std::vector<uint8_t> playerBytes() {
    std::vector<uint8_t> bytes(static_cast<size_t>(playersInGame()) * playerRecordSize);
    for (int i = 1; i <= playersInGame(); ++i) {
        encodePlayer(gameState.players[i], bytes.data() + (i - 1) * playerRecordSize);
    }
    return bytes;
}

std::vector<uint8_t> controlBytes() {
    std::vector<uint8_t> bytes(gameControlSize);
    encodeControl(currentControl(), bytes.data());
    return bytes;
}

// Reads share records until the end of the file into shares 1, 2, ... (at most 50). A record
// cut short by the end of the file is a read error. Returns the number read.
int readShares(const char* name) {
    dosfs::File file;
    mustSucceed(dosfs::open(file, pathOf(name), dosfs::ReadOnly));
    int count = 0;
    uint8_t bytes[shareRecordSize];
    while (count < shareCount) {
        uint32_t done = 0;
        mustSucceed(dosfs::read(file, bytes, shareRecordSize, &done));
        if (done == 0) {
            break;
        }
        if (done < static_cast<uint32_t>(shareRecordSize)) {
            fatal::ioError(dosfs::ioReadError);
        }
        ++count;
        gameState.shares[count] = decodeShare(bytes);
    }
    mustSucceed(dosfs::close(file));
    return count;
}

}  // namespace

void createPlayerFile() {
    for (int i = 1; i <= playersInGame(); ++i) {
        gameState.players[i] = newPlayerRecord(gameState.players[i].name);
    }
    mustSucceed(dosfs::replaceFile(pathOf(playerFileName), playerBytes(), false));
}

GameControl newGameControl(uint8_t playerCount, uint8_t roundCount) {
    GameControl control;
    control.playerCount = playerCount;
    control.roundCount = roundCount;
    control.currentRound = 0;
    control.lastPlayer = 0;
    control.goldPrice = 400.0;
    control.dollarRate = 1.7;
    control.securitiesPrice = 100.0;
    control.fundBasketSum = 5230.0;
    control.fundPrice = 50.0;
    control.indexSum = 14280.0;
    return control;
}

void createControlFile() {
    applyControl(newGameControl(gameState.playerCount, gameState.roundCount));
    mustSucceed(dosfs::replaceFile(pathOf(controlFileName), controlBytes(), false));
}

void loadPlayers() {
    dosfs::File file;
    int result = dosfs::open(file, pathOf(playerFileName), dosfs::ReadOnly);
    if (result != dosfs::ioOk) {
        // A missing player file always reads as the unknown error.
        fatal::ioError(result == dosfs::ioDiskFull || result == dosfs::ioWriteProtected
                           ? dosfs::ioFileNotFound
                           : result);
    }
    uint8_t bytes[playerRecordSize];
    for (int i = 1; i <= playersInGame(); ++i) {
        mustSucceed(dosfs::read(file, bytes, playerRecordSize));  // short: read error
        gameState.players[i] = decodePlayer(bytes);
    }
    mustSucceed(dosfs::close(file));
}

int loadControl() {
    finishInterruptedSave();
    dosfs::File file;
    int result = dosfs::open(file, pathOf(controlFileName), dosfs::ReadOnly);
    if (result != dosfs::ioOk) {
        return result;
    }
    uint8_t bytes[gameControlSize];
    mustSucceed(dosfs::read(file, bytes, gameControlSize));  // short: read error
    mustSucceed(dosfs::close(file));
    GameControl control = decodeControl(bytes);
    // No players, more than a game can have, or a last player beyond them: the record is
    // damaged, like a short one, and a game must not be continued from it.
    if (control.playerCount == 0 || control.playerCount > maxPlayers ||
        control.lastPlayer > control.playerCount) {
        fatal::ioError(dosfs::ioReadError);
    }
    applyControl(control);
    return dosfs::ioOk;
}

int savePlayers() {
    return saveOver(playerFileName, playerBytes());
}

int saveControl() {
    return saveOver(controlFileName, controlBytes());
}

void loadStartShares() {
    readShares(startSharesFileName);
}

void saveShares() {
    std::vector<uint8_t> bytes(static_cast<size_t>(shareCount) * shareRecordSize);
    for (int k = 1; k <= shareCount; ++k) {
        encodeShare(gameState.shares[k], bytes.data() + (k - 1) * shareRecordSize);
    }
    mustSucceed(dosfs::replaceFile(pathOf(sharesFileName), bytes, false));
}

void loadShares() {
    int count = readShares(sharesFileName);
    for (int k = 1; k <= count; ++k) {
        gameState.priceHistory[k][1] = gameState.shares[k].price;
    }
}

void saveGame() {
    // The three files are written beside the old ones first and take their places only when
    // all are complete: a full or write-protected disk leaves the saved game of before whole,
    // not players of one save with the counters of another.
    struct Part {
        const char* name;
        std::vector<uint8_t> bytes;
        bool keepTail;
        bool mustExist;
    };
    std::vector<uint8_t> shareBytes(static_cast<size_t>(shareCount) * shareRecordSize);
    for (int k = 1; k <= shareCount; ++k) {
        encodeShare(gameState.shares[k], shareBytes.data() + (k - 1) * shareRecordSize);
    }
    // A mark left by a save whose files are all in place (its removal was refused) must not
    // stand for the files this save prepares.
    dosfs::erase(pathOf(saveMarkName));
    Part parts[] = {{playerFileName, playerBytes(), true, true},
                    {controlFileName, controlBytes(), true, true},
                    {sharesFileName, shareBytes, false, false}};
    dosfs::Replacement replacements[3];
    int err = dosfs::ioOk;
    int prepared = 0;
    for (; prepared < 3 && err == dosfs::ioOk; ++prepared) {
        const Part& part = parts[prepared];
        if (part.mustExist && !dosfs::exists(pathOf(part.name))) {
            err = dosfs::ioFileNotFound;
            break;
        }
        err = dosfs::prepareReplace(replacements[prepared], pathOf(part.name), part.bytes,
                                    part.keepTail);
        if (err != dosfs::ioOk) {
            break;
        }
    }
    // The mark says that the three new files are complete: from here on, a save cut off
    // between the renames is finished by the next load (finishInterruptedSave).
    bool marked = false;
    if (err == dosfs::ioOk) {
        dosfs::File mark;
        err = dosfs::create(mark, pathOf(saveMarkName));
        dosfs::close(mark);
        marked = err == dosfs::ioOk;
        if (marked) {
            dosfs::flushFolder(pathOf(saveMarkName));  // on the disk before the first rename
        }
    }
    for (int i = 0; i < prepared; ++i) {
        int done = dosfs::finishReplace(replacements[i], err);
        if (err == dosfs::ioOk) {
            err = done;
        }
    }
    if (marked) {
        dosfs::erase(pathOf(saveMarkName));
    }
    mustSucceed(err);
}

void finishInterruptedSave() {
    if (!dosfs::exists(pathOf(saveMarkName))) {
        return;
    }
    for (const char* name : {playerFileName, controlFileName, sharesFileName}) {
        mustSucceed(dosfs::adoptScratch(pathOf(name)));
    }
    dosfs::erase(pathOf(saveMarkName));
}

}  // namespace gamedata
