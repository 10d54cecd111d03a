// The error window "FEHLER" through which the manager reports file, path and printer errors.
#include "platform/cp437.h"
#include "platform/textcon.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

namespace {

// Pairs a code with its text; showError walks the table from the top, so the first entry with a
// matching code wins.
struct ErrorMessage {
    int code;
    const char* text;  // UTF-8
};

// 2, 3, 5: DOS file error codes; 0..200: printer status bytes; 300 and up: the manager's own.
const ErrorMessage kMessages[] = {
    {2, "Benutzer-Datei nicht gefunden !"},
    {3, "Suchpfad nicht gefunden !"},
    {5, "Dateizugriff verweigert - Pfad existiert schon !"},
    {0, "Drucker nicht online !"},
    {128, "Drucker nicht online !"},
    {48, "Drucker nicht angeschlossen !"},
    {160, "Kein Papier eingelegt !"},
    {176, "Kein Papier eingelegt !"},
    {184, "Drucker nicht eingeschaltet !"},
    {200, "Drucker nicht eingeschaltet !"},
    {300, "Es wurde noch kein Verzeichnis bestimmt !"},
    {301, "Ungüliges Verzeichnis !"},
    {302, "Kein Platz für weitere Buchungen !"},
    {303, "Stückzahl zu groß !"},
};

// Plain ASCII, so it can go to the screen without passing through dos().
const char* const kContinue = "Weiter mit <ENTER>";

}  // namespace

std::string dos(const char* utf8) {
    std::string out;
    cp437::fromUtf8(utf8, out);
    return out;
}

void bell() {
    textcon::write("\x07");
}

// Modal: the window stays until Enter is pressed, and the caller carries on only afterwards. A
// code missing from kMessages still opens the window and rings the bell, but the message line
// stays empty.
void showError(int code) {
    tui::openWindow(4, 19, 76, 25, colors.errorAttr, colors.deskAttr, "FEHLER");
    bell();
    for (const ErrorMessage& m : kMessages) {
        if (m.code == code) {
            // Bit 0x80 is the blink bit of a text attribute: 0x5E becomes 0xDE, with the colours
            // kept.
            tui::writeAt(6, 21, dos(m.text), static_cast<uint8_t>(colors.errorAttr | 0x80));
            break;
        }
    }
    tui::writeAt(29, 23, kContinue, colors.errorAttr);
    // Compares the character, not the scan code: 13 is carriage return, and other keys are
    // swallowed.
    while (tui::readKeyCode().ascii != 13) {
    }
    tui::closeWindow();
}

}  // namespace portfolio
