// Portfolio manager internals shared between its files: state, colours, texts and helpers.
#pragma once

#include <cstdint>
#include <string>

#include "portfolio/portfolio.h"

namespace portfolio {

// The four attributes of the manager's screen, chosen on entry by the screen kind.
struct ManagerColors {
    uint8_t deskAttr;
    uint8_t dialogAttr;
    uint8_t errorAttr;
    uint8_t menuAttr;
};
extern ManagerColors colors;

// What lives while the manager runs; the menu loop and every dialog share it.
struct ManagerState {
    int currentMenu = 0;
    int currentItem = 1;
    bool leave = false;
    std::string depotPath;  // upper case, at most 64 characters
    bool pathChosen = false;
    std::string workingDate;  // day.month.year
    UserRecord user;          // the depot's user record, read by checkPassword
};
extern ManagerState state;

// UTF-8 source text to the CP437 bytes the screen and the printer take.
std::string dos(const char* utf8);

// Writes the bell character through the console.
void bell();

// depotPath + "\" + name.
std::string depotFile(const std::string& name);

// A list entry in the 12-character form ("ALPHA   .DPT") as the file name ("ALPHA.DPT").
std::string listNameToFileName(const std::string& listName);

// The current price of a share: its last price entry, 0 without one.
double currentPrice(const DepotShareRecord& record);

}  // namespace portfolio
