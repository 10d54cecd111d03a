// Users and depot directories: the working date, choosing and creating a depot, BENUTZER.DAT
// and the password check before every protected entry.
#include <vector>

#include "fatal/fatal.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/speaker.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

namespace {

// Screen texts (UTF-8; written through dos()).
const char* const kDateTitle = "Datum";
const char* const kDateLabel = "Tagesdatum: ";
const char* const kDateHint = "<ENTER> Weiter   <ESC> Abbruch ";
const char* const kChooseTitle = "Pfad wählen";
const char* const kChooseLine1 = "Geben Sie den Pfadnamen Ihrer Aktiendateien ein";
const char* const kCreateTitle = "Pfad einrichten";
const char* const kCreateLine1 = "Geben Sie den Pfadnamen zum Speichern Ihrer Aktiendaten ein";
const char* const kPathExample = "( z.B.: C:\\Aktien ):";
const char* const kPathLabel = "Pfad:";
const char* const kChooseHint = "<ENTER> Weiter   <ESC> Abbruch";
const char* const kCreateHint = "<ENTER> Weiter      <ESC> Abbruch";
const char* const kNewDepotTitle = "Neues Depot einrichten";
const char* const kNameLabel = "Name.....:";
const char* const kStreetLabel = "Straße...:";
const char* const kCityLabel = "PLZ/Ort..:";
const char* const kPasswordLabel = "Ihr persönliches Passwort..:";
const char* const kNewDepotHint = " <ESC> Abbruch      <F7> Sichern";
const char* const kPasswordTitle = "Passwort";
const char* const kPasswordPrompt = "Passwort:";
const char* const kPasswordHint = "<ENTER> Weiter  <ESC> Abbruch";
const char* const kArrows4 = "\x18 \x19 \x1a \x1b";  // up down right left

constexpr int kPathMax = 64;

// The dialogs' field tables live for the whole run: their texts keep the last entry.
tui::FieldDescriptor dateField[1] = {{14, 2, 37, 10, 10, tui::FieldDate, 0, 0, "", true, false}};
tui::FieldDescriptor choosePathField[1] = {
    {8, 4, 12, 16, 40, tui::FieldText, 0, 0, "", true, false}};
tui::FieldDescriptor createPathField[1] = {
    {8, 4, 12, 16, 40, tui::FieldText, 0, 0, "", true, false}};
tui::FieldDescriptor newDepotFields[4] = {
    {13, 3, 23, 8, 25, tui::FieldText, 0, 0, "", false, false},
    {13, 4, 23, 9, 30, tui::FieldText, 0, 0, "", false, false},
    {13, 6, 23, 11, 30, tui::FieldText, 0, 0, "", false, false},
    {29, 8, 39, 13, 8, tui::FieldText, 0, 0, "", false, true},
};

bool newDepotAccepted = false;

bool typeablePassword(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 32 || c > 126) {
            return false;
        }
    }
    return true;
}

std::string cut(const std::string& text, size_t n) {
    return text.substr(0, std::min(text.size(), n));
}

void writePathTexts(const char* line1, const char* hint) {
    uint8_t a = colors.dialogAttr;
    tui::writeAt(6, 13, dos(line1), a);
    tui::writeAt(6, 14, dos(kPathExample), a);
    tui::writeAt(6, 16, dos(kPathLabel), a);
    tui::writeAt(8, 20, dos(hint), a);
}

// The first backslash must be there and must not be the last character ("C:\" names no
// directory to create, "AKTIEN" no place).
bool validNewPath(const std::string& path) {
    size_t first = path.find('\\');
    return first != std::string::npos && first + 1 < path.size();
}

// The in-memory user record as BENUTZER.DAT of the depot; returns the IO result.
int storeUserFile() {
    std::vector<uint8_t> bytes(userRecordSize);
    encodeUser(state.user, bytes.data());
    // Replaced whole: a file cut short by a full disk would lock the depot for good.
    return dosfs::replaceFile(depotFile(userFileName), bytes, false);
}

}  // namespace

void askWorkingDate() {
    uint8_t a = colors.dialogAttr;
    tui::openWindow(23, 8, 57, 14, a, colors.deskAttr, kDateTitle);
    tui::writeAt(25, 10, dos(kDateLabel), a);
    tui::writeAt(25, 12, dos(kDateHint), a);
    bool accepted = false;
    uint8_t lastKey = 0;
    tui::editFields(dateField, 1, a, a, accepted, false, lastKey);
    if (accepted) {
        state.workingDate = dateField[0].text;
    } else {
        state.workingDate = tui::todayWithWeekday().substr(5);
    }
    tui::closeWindow();
    tui::writeAt(69, 2, state.workingDate, colors.deskAttr);
}

void chooseDepotPath() {
    uint8_t a = colors.dialogAttr;
    tui::openWindow(4, 12, 75, 22, a, colors.deskAttr, dos(kChooseTitle));
    state.depotPath.clear();
    while (true) {
        choosePathField[0].text = state.depotPath;
        writePathTexts(kChooseLine1, kChooseHint);
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(choosePathField, 1, a, a, accepted, false, lastKey);
        if (!accepted) {
            state.pathChosen = false;
            break;
        }
        state.depotPath = cut(tui::upperCase(choosePathField[0].text), kPathMax);
        dosfs::File file;
        int err = dosfs::open(file, depotFile(userFileName), dosfs::ReadOnly);
        if (err != dosfs::ioOk) {
            showError(err);
            continue;
        }
        dosfs::close(file);
        state.pathChosen = true;
        break;
    }
    tui::closeWindow();
}

void createDepotPath() {
    uint8_t a = colors.dialogAttr;
    tui::openWindow(4, 12, 75, 22, a, colors.deskAttr, kCreateTitle);
    createPathField[0].text.clear();
    std::string entered;
    while (true) {
        createPathField[0].text = entered;
        writePathTexts(kCreateLine1, kCreateHint);
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(createPathField, 1, a, a, accepted, false, lastKey);
        if (!accepted) {
            break;
        }
        entered = createPathField[0].text;
        std::string path = cut(tui::upperCase(entered), kPathMax);
        if (!validNewPath(path)) {
            showError(301);
            continue;
        }
        int err = dosfs::makeDir(path);
        if (err != dosfs::ioOk) {
            showError(err);
            continue;
        }
        // A new directory left without user file must not become the current depot: the
        // depot chosen before stays.
        std::string before = state.depotPath;
        state.depotPath = path;
        state.user.path = path;
        newDepotDialog();
        if (!newDepotAccepted) {
            state.depotPath = before;
        }
        break;
    }
    tui::closeWindow();
}

void newDepotDialog() {
    uint8_t a = colors.dialogAttr;
    newDepotAccepted = false;
    tui::closeWindow();
    tui::openWindow(10, 5, 70, 18, a, colors.deskAttr, kNewDepotTitle);
    tui::writeAt(12, 8, dos(kNameLabel), a);
    tui::writeAt(12, 9, dos(kStreetLabel), a);
    tui::writeAt(12, 11, dos(kCityLabel), a);
    tui::writeAt(12, 13, dos(kPasswordLabel), a);
    tui::writeAt(11, 16, std::string(kNewDepotHint) + std::string(9, ' ') + kArrows4, a);
    // The password of the last depot made in this run is not offered again.
    newDepotFields[3].text.clear();
    bool accepted = false;
    uint8_t lastKey = 0;
    for (;;) {
        tui::editFields(newDepotFields, 4, a, a, accepted, false, lastKey);
        if (!accepted || typeablePassword(newDepotFields[3].text)) {
            break;
        }
        // The password entry takes only codes 32..126: a password with others could never be
        // typed again and would lock the depot for good.
        tui::fieldBeep();
    }
    if (!accepted) {
        return;
    }
    state.user.name = cut(newDepotFields[0].text, 20);
    state.user.street = cut(newDepotFields[1].text, 30);
    state.user.city = cut(newDepotFields[2].text, 30);
    setPassword(state.user, newDepotFields[3].text);
    int err = storeUserFile();
    if (err != dosfs::ioOk) {
        // The directory was made for this depot a moment ago and holds nothing: it goes too,
        // so that the same path can be made again once there is room.
        dosfs::removeDir(state.depotPath);
        fatal::ioError(err);
    }
    state.pathChosen = true;
    newDepotAccepted = true;
}

void writeUserFile() {
    int err = storeUserFile();
    if (err != dosfs::ioOk) {
        fatal::ioError(err);
    }
}

bool canOpenFile(const std::string& name) {
    dosfs::File file;
    if (dosfs::open(file, name, dosfs::ReadOnly) != dosfs::ioOk) {
        return false;
    }
    dosfs::close(file);
    return true;
}

bool checkPassword() {
    std::string name = depotFile(userFileName);
    if (!canOpenFile(name)) {
        return false;
    }
    dosfs::File file;
    int err = dosfs::open(file, name, dosfs::ReadOnly);
    std::vector<uint8_t> bytes(userRecordSize);
    if (err == dosfs::ioOk) {
        err = dosfs::read(file, bytes.data(), userRecordSize);
        dosfs::close(file);
    }
    if (err != dosfs::ioOk) {
        fatal::ioError(err);
    }
    state.user = decodeUser(bytes.data());
    std::string stored = storedPassword(state.user);

    uint8_t a = colors.dialogAttr;
    tui::openWindow(26, 10, 58, 15, a, colors.deskAttr, kPasswordTitle);
    tui::writeAt(28, 11, kPasswordPrompt, a);
    tui::writeAt(28, 13, kPasswordHint, a);
    bool result = false;
    while (true) {
        tui::PasswordField field{12, 1, 38, 11, ""};
        bool confirmed = false;
        tui::readPassword(field, a, confirmed);
        if (!confirmed) {
            break;
        }
        if (field.text == stored) {
            speaker::sound(900);
            pcclock::delay(50);
            speaker::sound(2900);
            pcclock::delay(70);
            speaker::noSound();
            result = true;
            break;
        }
        bell();
    }
    tui::closeWindow();
    return result;
}

}  // namespace portfolio
