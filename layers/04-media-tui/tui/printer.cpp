// The printer on LPT1: whole lines ending in CR LF go out raw, byte for byte.
#include "platform/printer.h"

#include "tui/tui.h"

namespace tui {

namespace {

bool printerOpen = false;

}  // namespace

// Where LPT1 leads (spool folder, file or command) is set by the platform options; the device
// passes every byte unchanged, so there is nothing to switch here but the open state.
void openPrinter() {
    printerOpen = true;
}

uint8_t printerStatus() {
    return printer::status();
}

void printText(const std::string& text) {
    if (!printerOpen) {
        openPrinter();
    }
    printer::printText(text);
}

void printLine(const std::string& text) {
    printText(text + "\r\n");
}

void endPrintout() {
    printer::endJob();
}

}  // namespace tui
