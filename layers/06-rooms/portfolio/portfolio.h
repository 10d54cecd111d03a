// Portfolio manager: depots of real share holdings in text mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace portfolio {

// Runs the manager's menu loop in text mode; returns when the user leaves it. Called by the
// main menu (key "2") after it has put the console into 80 x 25 text mode.
void runPortfolioManager();

// ---- BENUTZER.DAT: the holder of a depot ----

constexpr int userRecordSize = 159;
extern const char* const userFileName;  // "BENUTZER.DAT"

// The one record of BENUTZER.DAT. The password is kept in three parts of 3, 3 and 2 characters
// (blank-padded to 8): that is the file's layout.
struct UserRecord {
    std::string name;           // up to 20 characters
    std::string passwordPart1;  // 3
    std::string street;         // 30
    std::string passwordPart2;  // 3
    std::string city;           // 30
    std::string passwordPart3;  // 2
    std::string path;           // 64: the depot directory as it was set up
};

// Byte layout of the record; decoding clamps every length byte to its field.
void encodeUser(const UserRecord& user, uint8_t* bytes);
UserRecord decodeUser(const uint8_t* bytes);
// The stored password: the three parts joined, trailing blanks removed.
std::string storedPassword(const UserRecord& user);
// Cuts a typed password (blank-padded to 8) into the three parts.
void setPassword(UserRecord& user, const std::string& typed);

// ---- *.DPT: one share of a depot ----

constexpr int shareRecordSize = 13219;
constexpr int maxEntries = 365;  // purchases and prices a share file has room for

struct PurchaseEntry {
    std::string date;  // day.month.year, up to 10 characters
    int16_t quantity = 0;
    double price = 0.0;
};
struct PriceEntry {
    double price = 0.0;
    std::string date;
};

// The one record of a share file. purchases and prices are used 1..count (index 0 unused).
struct DepotShareRecord {
    std::string shareName;  // up to 30 characters; padded to 25 when created
    int16_t quantityHeld = 0;
    int16_t purchaseCount = 0;
    int16_t priceCount = 0;  // entry priceCount is the current price
    double dividendTotal = 0.0;
    double stopPrice = 0.0;
    double targetPrice = 0.0;
    double averagePrice = 0.0;
    std::array<PurchaseEntry, maxEntries + 1> purchases{};
    std::array<PriceEntry, maxEntries + 1> prices{};
    double reserved = 0.0;
    double gainTotal = 0.0;
    double lossTotal = 0.0;
};

// Byte layout of the record; decoding clamps length bytes to their fields and the two counts
// to 0..365, so a damaged file never leads past the arrays.
void encodeShare(const DepotShareRecord& record, uint8_t* bytes);
DepotShareRecord decodeShare(const uint8_t* bytes);

// The plain mean of the purchase prices (each purchase counts once); 0 without shares held.
double averagePurchasePrice(const DepotShareRecord& record);

// The file name of a new share: the first 8 characters of the name, blanks as "-", ".DPT".
// False when those characters cannot name a plain DOS file (a character DOS refuses, a dot,
// a control character); fileName is then not to be used.
bool shareFileName(const std::string& shareName, std::string& fileName);

// Whole-record read and write of depotPath + "\" + fileName. A file that cannot be opened or
// read whole, and any failed write, end the program through the exit handler.
DepotShareRecord readShareFile(const std::string& fileName);
void writeShareFile(const std::string& fileName, const DepotShareRecord& record);

// ---- The manager's operations (menu entries and their dialogs) ----
// Each opens and closes its own windows in the manager's colours; the menu loop calls them.

// The error window "FEHLER" with the message of code (DOS file codes, printer status bytes,
// 300 and up the manager's own); returns after Enter.
void showError(int code);
// The Datum dialog; sets the working date shown in the menu bar (Esc: today's date).
void askWorkingDate();
// "Verzeichnis wählen": a directory holding BENUTZER.DAT becomes the current depot.
void chooseDepotPath();
// "Neues Depot eröffnen": creates the directory, then runs newDepotDialog in its place.
void createDepotPath();
// Holder data and password of the new depot; F7 writes BENUTZER.DAT and chooses the depot.
void newDepotDialog();
// The in-memory user record as record 0 of BENUTZER.DAT in the depot. A failed write is fatal.
void writeUserFile();
// Asks for the depot's password (never shown); true when typed exactly. False at once when
// the depot has no user file. Leaves the holder's record for the printed lists.
bool checkPassword();
// True when the file can be opened for reading.
bool canOpenFile(const std::string& name);

// The "Aktiendatei" pick lists of "Aktien kaufen", "Aktien verkaufen", "Dividende buchen"
// and "Depot löschen"; each runs until "ENDE" is picked.
void buySharesMenu();
void sellSharesMenu();
void dividendMenu();
void deleteMenu();
// The dialogs on one share. A new share whose file name is refused or taken is reported in the
// error window and the dialog goes on; bookings beyond 365 entries are refused the same way.
void newShare();
void extendHolding(const std::string& fileName);
void sellDepotShares(const std::string& fileName);
void bookDividend(const std::string& fileName);
void deleteShareFile(const std::string& listName);
// "Kurse eingeben": a price for every share of the depot in directory order.
void enterCurrentPrices();

// The four lists of the Drucken menu on LPT1, one print job each.
void printShareList();
void printPriceList();
void printStopList();
void printTargetList();
// True when LPT1 is ready; otherwise the error window with the status and false.
bool printerReady();

// ---- Access for tests: the manager's state outside a run ----

// Fresh state as on entry (no depot, colours by the screen kind).
void resetManager();
void setDepot(const std::string& depotPath, const std::string& workingDate);
const std::string& depotPath();
bool pathChosen();
const std::string& workingDate();
const UserRecord& currentUser();
void setCurrentUser(const UserRecord& user);

}  // namespace portfolio
