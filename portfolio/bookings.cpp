// Bookings on the share files: the Aktiendatei pick lists, new shares, extending a holding,
// selling with gain or loss, dividends, current prices and deleting a share file.
#include <cctype>
#include <cstdint>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "portfolio/internal.h"
#include "shell/shell.h"
#include "tui/tui.h"

namespace portfolio {

namespace {

// Screen texts (UTF-8; written through dos()).
const char* const kPickTitle = "Aktiendatei";
// 0x18 and 0x19 are already CP437 arrow bytes, so this text goes to the screen without dos().
const char* const kPickHint = "\x18 \x19 <ENTER>";
// Both fixed entries keep the 12-character form of a listed file: AKTIEN, two blanks and .DPT make
// 12, and so do ENDE and eight blanks. The end entry has no .DPT, so a file found by *.DPT cannot
// be mistaken for it.
const char* const kNewShareEntry = "AKTIEN  .DPT";
const char* const kEndEntry = "ENDE        ";
const char* const kNewTitle = "Neue Aktien aufnehmen";
const char* const kExtendTitle = "Bestand erweitern";
const char* const kSellTitle = "Aktien verkaufen";
const char* const kDividendTitle = "Dividende buchen";
const char* const kPricesTitle = "Aktuelle Kurse eingeben";
const char* const kDeleteTitle = "Depot löschen";
const char* const kLabelName = "Aktienname....:";
const char* const kLabelDate = "Datum.........:";
const char* const kLabelQuantity = "Stückzahl.....:";
const char* const kLabelPrice = "Einstandskurs.:";
const char* const kLabelTarget = "Kursziel......:";
const char* const kLabelStop = "Stopkurs......:";
const char* const kLabelQuantityHeld = "Stückzahl.....:              Im Bestand:";
const char* const kLabelPriceDividend = "Einstandskurs.:              Dividende.:";
const char* const kSaveHint = " <ESC> Abbruch   <F7> Sichern";
const char* const kSellName = "Aktienname........:";
const char* const kSellHeld = "Im Bestand........:            Depotwert:";
const char* const kSellCurrent = "aktueller Kurs....:            Gewinn...:";
const char* const kSellAverage = "Mittelkurs........:            Verlust..:";
const char* const kSellQuantity = "Anzahl zum Verkauf:";
const char* const kSellHint = " <ESC> Abbruch  <F3> Sichern  <F7> Ende";
const char* const kDividendName = "Aktienname...............:";
const char* const kDividendHeld = "Im Bestand...............:";
const char* const kDividendSoFar = "bisher gezahlte Dividende:";
const char* const kDividendPayment = "Dividendenzahlung........:";
const char* const kDividendHint = " <ESC> Abbruch     <F7> Sichern";
const char* const kPricesName = "Aktienname.......:";
const char* const kPricesDate = "Tagesdatum.......:";
const char* const kPricesCurrent = "Aktueller Kurs...:";
const char* const kPricesHint = "<F1> Überspringen   <F7> Weiter   <ESC> Abbruch";
const char* const kDeleteQuestion = " löschen ? (J/N)";
const char* const kArrows4 = "\x18 \x19 \x1a \x1b";  // up down right left

// Error codes of refused bookings (messages in the error window).
constexpr int kErrorBadName = dosfs::ioPathNotFound;  // what DOS answers for such a name
// The DOS code for denied access brings up the message that the path already exists, which suits a
// name that is in use.
constexpr int kErrorNameTaken = dosfs::ioAccessDenied;
// Raised when a record has reached maxEntries and cannot take one more purchase or price.
constexpr int kErrorFileFull = 302;
constexpr int kErrorQuantityRange = 303;

constexpr uint8_t kF1 = 1;
constexpr uint8_t kF3 = 3;

// Field tables of the dialogs, alive for the whole run.
tui::FieldDescriptor newFields[6] = {
    {18, 2, 28, 10, 25, tui::FieldText, 0, 0, "", false, false},
    {18, 4, 28, 12, 10, tui::FieldDate, 0, 0, "", false, false},
    {18, 6, 28, 14, 4, tui::FieldInteger, 0, 0, "", false, false},
    {18, 7, 28, 15, 7, tui::FieldReal, 4, 2, "", false, false},
    {18, 8, 28, 16, 7, tui::FieldReal, 4, 2, "", false, false},
    {18, 9, 28, 17, 7, tui::FieldReal, 4, 2, "", false, false},
};
// The form for a new share without its name field, so each index is one lower: the quantity is 1
// here and 2 in newFields. The first two numbers count from the window corner (10, 8), the next
// two are the screen cell, as in 18 + 10 = 28 and 4 + 8 = 12. Moving a dialog means changing both
// pairs, here and in the other tables.
tui::FieldDescriptor extendFields[5] = {
    {18, 4, 28, 12, 10, tui::FieldDate, 0, 0, "", false, false},
    {18, 6, 28, 14, 4, tui::FieldInteger, 0, 0, "", false, false},
    {18, 7, 28, 15, 7, tui::FieldReal, 4, 2, "", false, false},
    {18, 8, 28, 16, 7, tui::FieldReal, 4, 2, "", false, false},
    {18, 9, 28, 17, 7, tui::FieldReal, 4, 2, "", false, false},
};
tui::FieldDescriptor sellField[1] = {{23, 8, 33, 16, 7, tui::FieldInteger, 4, 0, "", false, false}};
tui::FieldDescriptor dividendField[1] = {
    {29, 9, 39, 17, 7, tui::FieldReal, 4, 2, "", false, false}};
tui::FieldDescriptor priceField[1] = {{21, 7, 31, 15, 7, tui::FieldReal, 4, 2, "", false, false}};

// Text that does not parse counts as 0 and raises no error, so callers cannot tell a mistyped
// number from a real zero.
int intOf(const std::string& text) {
    int err = 0;
    int v = gamedata::parseInt(text, err);
    return err == 0 ? v : 0;
}
double realOf(const std::string& text) {
    int err = 0;
    double v = gamedata::parseNumber(text, err);
    return err == 0 ? v : 0.0;
}

// Takes an int so that the caller's sum or difference is tested at full size, before it is cut to
// the int16_t of the record.
bool inInt16(int v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Amounts in the dialogs and lists have fixed fields; a value that cannot be shown in its
// field would run past the window, so the booking that makes it is refused.
constexpr int kPriceWidth = 7;
constexpr int kAmountWidth = 9;
// Relies on formatReal returning a longer string when the number needs more than the width. With
// width 7, 9999.99 fits and 10000.00 has 8 characters and does not; with width 9 the limit is
// 999999.99. A minus sign takes one of the places.
bool fits(double x, int width) {
    return gamedata::formatReal(x, width, 2).size() <= static_cast<size_t>(width);
}
// The printed lists give a holding five characters: negative purchases may not take it below
// -9999.
constexpr int kLeastHolding = -9999;

// Six characters hold each int16_t value, down to -32768. The padding also lets a shorter number
// cover a longer one when a dialog redraws it.
std::string qty(int n) {
    return gamedata::formatInt(n, 6);
}
std::string price(double x) {
    return gamedata::formatReal(x, kPriceWidth, 2);
}
std::string amount(double x) {
    return gamedata::formatReal(x, kAmountWidth, 2);
}

// The booking forms share this one frame, and the field tables are laid out for its corner. Each
// call needs its own closeWindow on each way out.
void openDialog(const char* title) {
    tui::openWindow(10, 8, 70, 23, colors.dialogAttr, colors.deskAttr, dos(title));
}
void label(int x, int y, const char* text) {
    tui::writeAt(x, y, dos(text), colors.dialogAttr);
}
// Takes text that is already CP437, such as a name from a record or a formatted number. UTF-8
// constants with umlauts go through label() instead.
void show(int x, int y, const std::string& text) {
    tui::writeAt(x, y, text, colors.dialogAttr);
}

enum class PickMenu { Buy, Sell, Dividend, Delete };

// Runs one menu until its end entry is picked. The kind decides the hint, whether the entry for a
// new share is offered, and which booking gets the chosen file.
void runPickMenu(PickMenu kind) {
    uint8_t a = colors.dialogAttr;
    // The directory is read again in each round, so a file just created or deleted is right in the
    // next list.
    while (true) {
        tui::openWindow(2, 2, 30, 22, a, colors.deskAttr, kPickTitle);
        std::string hint = kPickHint;
        if (kind == PickMenu::Buy) {
            hint += "  <F1> Hilfe";
        } else if (kind == PickMenu::Sell) {
            hint += "  ";
        } else if (kind == PickMenu::Delete) {
            hint += " ";
        }
        tui::writeAt(5, 20, hint, a);
        tui::NameList list;
        int n = 0;
        // If the list cannot be filled, the count is forced to 0 and the menu still opens with its
        // fixed entries.
        if (!tui::fillNameList(depotFile("*.DPT"), list, n)) {
            n = 0;
        }
        int count = n;
        if (kind == PickMenu::Buy) {
            // Entries count from 1, so with n files this one lands at n + 1 and the end entry at n
            // + 2.
            list[++count] = kNewShareEntry;
        }
        list[++count] = kEndEntry;
        int chosen = tui::pickList(list, count, 3, 3, 16, a, kind == PickMenu::Buy);
        // The list window closes before the booking opens its own dialog, so the two are not
        // stacked.
        tui::closeWindow();
        const std::string entry = list[chosen];
        if (entry == kEndEntry) {
            return;
        }
        std::string fileName = listNameToFileName(entry);
        switch (kind) {
            case PickMenu::Buy:
                // The position decides, not the text, because a file named AKTIEN.DPT would read
                // the same in the list. With 3 files there are 5 entries, and the one for a new
                // share is number 4.
                if (chosen == count - 1) {
                    newShare();
                } else {
                    extendHolding(fileName);
                }
                break;
            case PickMenu::Sell:
                sellDepotShares(fileName);
                break;
            case PickMenu::Dividend:
                bookDividend(fileName);
                break;
            case PickMenu::Delete:
                // Gets the list form of the name, because its question shows that form; it
                // converts the name itself before erasing.
                deleteShareFile(entry);
                break;
        }
    }
}

// Why a typed share name cannot become a new share file (0 when it can).
int newShareRefusal(const std::string& name, std::string& fileName) {
    // Also fills fileName, which the check below needs and which newShare later writes to. The
    // name therefore has to be turned into a file name first.
    if (!shareFileName(name, fileName)) {
        return kErrorBadName;
    }
    // AKTIEN.DPT would look like the pick list's entry for a new share.
    if (tui::upperCase(fileName) == "AKTIEN.DPT" || dosfs::exists(depotFile(fileName))) {
        return kErrorNameTaken;
    }
    return 0;
}

// Draws only the values, over labels that are already there, so it can run again after each sale
// to refresh them.
void showSale(const DepotShareRecord& r, double current, double average) {
    show(33, 10, r.shareName);
    show(33, 12, qty(r.quantityHeld));
    show(33, 13, price(current));
    show(33, 14, price(average));
    show(59, 12, amount(r.quantityHeld * current));
    show(59, 13, amount(r.gainTotal));
    show(59, 14, amount(r.lossTotal));
}

}  // namespace

void buySharesMenu() {
    runPickMenu(PickMenu::Buy);
}
void sellSharesMenu() {
    runPickMenu(PickMenu::Sell);
}
void dividendMenu() {
    runPickMenu(PickMenu::Dividend);
}
void deleteMenu() {
    runPickMenu(PickMenu::Delete);
}

// Asks until the name can become a new file or the user cancels. Nothing is written before the
// form is accepted and the name has passed newShareRefusal, so cancelling leaves the disk as it
// was.
void newShare() {
    uint8_t a = colors.dialogAttr;
    DepotShareRecord record;
    openDialog(kNewTitle);
    label(12, 10, kLabelName);
    label(12, 12, kLabelDate);
    label(12, 14, kLabelQuantity);
    label(12, 15, kLabelPrice);
    label(12, 16, kLabelTarget);
    label(12, 17, kLabelStop);
    show(11, 21, std::string(kSaveHint) + std::string(6, ' ') + kArrows4);
    for (tui::FieldDescriptor& f : newFields) {
        // The field table outlives the dialog and would otherwise open with the entries of the
        // last booking. Clearing happens once, ahead of the loop, so a refused name comes back
        // with the other inputs still filled in.
        f.text.clear();
    }
    std::string fileName;
    while (true) {
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(newFields, 6, a, a, accepted, false, lastKey);
        if (!accepted) {
            tui::closeWindow();
            return;
        }
        // An empty name reopens the form without a message.
        if (newFields[0].text.empty()) {
            continue;
        }
        int refusal = newShareRefusal(newFields[0].text, fileName);
        if (refusal == 0) {
            break;
        }
        showError(refusal);
    }
    double purchase = realOf(newFields[3].text);
    // The printed lists append their columns directly after the name, so it needs a fixed length
    // to keep them in line.
    record.shareName = tui::padRight(newFields[0].text, 25);
    record.purchaseCount = 1;
    record.priceCount = 1;
    // Entries are stored from index 1, so the count is also the index of the last one.
    record.purchases[1] = {newFields[1].text, static_cast<int16_t>(intOf(newFields[2].text)),
                           purchase};
    record.quantityHeld = record.purchases[1].quantity;
    record.targetPrice = realOf(newFields[4].text);
    record.stopPrice = realOf(newFields[5].text);
    // The purchase price doubles as the first price entry, so the share has a current price at
    // once. Note the order of the members: price before date here, date first in a purchase.
    record.prices[1] = {purchase, newFields[1].text};
    // Must follow the purchase entry above, from which the average is worked out.
    record.averagePrice = averagePurchasePrice(record);
    writeShareFile(fileName, record);
    tui::closeWindow();
}

// Adds one purchase and one price to an existing file. The record is changed only after the
// quantity has passed its check, so a refused or cancelled form leaves both counts and the file
// untouched.
void extendHolding(const std::string& fileName) {
    uint8_t a = colors.dialogAttr;
    openDialog(kExtendTitle);
    label(12, 10, kLabelName);
    label(12, 12, kLabelDate);
    label(12, 14, kLabelQuantityHeld);
    label(12, 15, kLabelPriceDividend);
    label(12, 16, kLabelTarget);
    label(12, 17, kLabelStop);
    show(11, 21, std::string(kSaveHint) + std::string(8, ' ') + kArrows4);
    for (tui::FieldDescriptor& f : extendFields) {
        f.text.clear();
    }
    DepotShareRecord record = readShareFile(fileName);
    // One booking fills a slot in both tables, so either one being full stops it before the form
    // is offered.
    if (record.purchaseCount >= maxEntries || record.priceCount >= maxEntries) {
        showError(kErrorFileFull);
        tui::closeWindow();
        return;
    }
    // Target and stop are prefilled because accepting the form writes both fields back; left
    // blank, they would replace the stored prices.
    extendFields[3].text = price(record.targetPrice);
    extendFields[4].text = price(record.stopPrice);
    show(28, 10, record.shareName);
    show(53, 14, qty(record.quantityHeld));
    show(53, 15, price(record.dividendTotal));
    while (true) {
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(extendFields, 5, a, a, accepted, false, lastKey);
        if (!accepted) {
            break;
        }
        int quantity = intOf(extendFields[1].text);
        // A negative quantity is allowed down to the list limit. Held 32000 plus 900 gives 32900,
        // above 32767, and is refused; held -9500 plus -600 gives -10100, below -9999, and is
        // refused too.
        if (!inInt16(record.quantityHeld + quantity) ||
            record.quantityHeld + quantity < kLeastHolding) {
            showError(kErrorQuantityRange);
            continue;
        }
        double purchase = realOf(extendFields[2].text);
        // The counts go up first, as the new entries are stored at the new count.
        ++record.purchaseCount;
        ++record.priceCount;
        record.purchases[record.purchaseCount] = {extendFields[0].text,
                                                  static_cast<int16_t>(quantity), purchase};
        record.quantityHeld = static_cast<int16_t>(record.quantityHeld + quantity);
        record.targetPrice = realOf(extendFields[3].text);
        record.stopPrice = realOf(extendFields[4].text);
        record.prices[record.priceCount] = {purchase, extendFields[0].text};
        record.averagePrice = averagePurchasePrice(record);
        writeShareFile(fileName, record);
        break;
    }
    tui::closeWindow();
}

// F3 books and keeps the dialog open for another sale, F7 books and closes, Esc closes without
// booking. Gain and loss are first worked out in local variables and reach the record only when
// the sale is really booked.
void sellDepotShares(const std::string& fileName) {
    uint8_t a = colors.dialogAttr;
    openDialog(kSellTitle);
    label(12, 10, kSellName);
    label(12, 12, kSellHeld);
    label(12, 13, kSellCurrent);
    label(12, 14, kSellAverage);
    label(12, 16, kSellQuantity);
    show(11, 21, std::string(kSellHint) + std::string(3, ' ') + kArrows4);
    DepotShareRecord record = readShareFile(fileName);
    double current = currentPrice(record);
    showSale(record, current, averagePurchasePrice(record));
    while (true) {
        // Cleared in each round, so the number of the sale just booked by F3 is not offered again.
        sellField[0].text.clear();
        bool accepted = true;
        uint8_t lastKey = 0;
        double gain = record.gainTotal;
        double loss = record.lossTotal;
        bool done = false;
        while (!done) {
            do {
                accepted = true;  // Esc clears it; Shift+F7 (also code 17) leaves it set
                tui::editFields(sellField, 1, a, a, accepted, true, lastKey);
            } while (lastKey != kF3 && lastKey != tui::LastKeyAccept &&
                     !(lastKey == tui::LastKeyEscape && !accepted));
            done = true;
            if (lastKey == kF3 || lastKey == tui::LastKeyAccept) {
                int n = intOf(sellField[0].text);
                // Starts again from the stored totals on each try, or a number refused by the beep
                // would stay added in.
                gain = record.gainTotal;
                loss = record.lossTotal;
                // With an average of 20.00, selling 10 at 25.00 adds 50.00 to the gain, and
                // selling 10 at 18.00 adds 20.00 to the loss. The two totals are kept apart and
                // not set off against each other.
                if (current >= record.averagePrice) {
                    gain += n * (current - record.averagePrice);
                } else {
                    loss += n * (record.averagePrice - current);
                }
                // The totals are tested only for a number that would be booked. A number outside
                // the range falls through to the checks after the loop.
                bool books = n <= record.quantityHeld && inInt16(record.quantityHeld - n);
                if (books && (!fits(gain, kAmountWidth) || !fits(loss, kAmountWidth))) {
                    tui::fieldBeep();
                    done = false;
                }
            }
        }
        if (lastKey == kF3 || lastKey == tui::LastKeyAccept) {
            int n = intOf(sellField[0].text);
            // A difference beyond the upper limit needs a negative number: held 100 and -40000
            // typed would give 40100.
            if (n <= record.quantityHeld && !inInt16(record.quantityHeld - n)) {
                showError(kErrorQuantityRange);
            } else if (n <= record.quantityHeld) {
                record.gainTotal = gain;
                record.lossTotal = loss;
                record.quantityHeld = static_cast<int16_t>(record.quantityHeld - n);
                // Has to come before the reset below, so the screen still shows the final gain and
                // loss of a holding that has been sold out.
                showSale(record, current, record.averagePrice);
                if (record.quantityHeld == 0) {
                    // A holding sold down to 0 keeps just its name: purchases, prices, totals and
                    // limits return to their defaults. The file itself stays and can be extended
                    // again.
                    DepotShareRecord emptied;
                    emptied.shareName = record.shareName;
                    record = emptied;
                }
                writeShareFile(fileName, record);
            }
        }
        if (lastKey != kF3) {
            break;
        }
    }
    tui::closeWindow();
}

// Adds a payment to the running dividend total; holding and prices stay as they are.
void bookDividend(const std::string& fileName) {
    uint8_t a = colors.dialogAttr;
    openDialog(kDividendTitle);
    label(12, 10, kDividendName);
    label(12, 14, kDividendHeld);
    label(12, 15, kDividendSoFar);
    label(12, 17, kDividendPayment);
    show(11, 21, std::string(kDividendHint) + std::string(8, ' ') + kArrows4);
    DepotShareRecord record = readShareFile(fileName);
    show(39, 10, record.shareName);
    show(39, 14, qty(record.quantityHeld));
    show(39, 15, price(record.dividendTotal));
    dividendField[0].text.clear();
    bool accepted = false;
    uint8_t lastKey = 0;
    tui::editFields(dividendField, 1, a, a, accepted, false, lastKey);
    // The sum is tested, not the payment alone: 9900.00 paid so far plus 150.00 makes 10050.00, 8
    // characters in a field of 7. Cancelling ends the loop as well.
    while (accepted && !fits(record.dividendTotal + realOf(dividendField[0].text), kPriceWidth)) {
        tui::fieldBeep();
        tui::editFields(dividendField, 1, a, a, accepted, false, lastKey);
    }
    if (accepted) {
        record.dividendTotal += realOf(dividendField[0].text);
        writeShareFile(fileName, record);
    }
    tui::closeWindow();
}

// Walks through the share files in search order and asks for one price each. Each file is saved
// before the next is read, so Esc keeps the prices already entered.
void enterCurrentPrices() {
    uint8_t a = colors.dialogAttr;
    openDialog(kPricesTitle);
    label(12, 10, kPricesName);
    label(12, 12, kPricesDate);
    label(12, 15, kPricesCurrent);
    label(14, 21, kPricesHint);
    tui::NameSearch search;
    std::string name;
    bool found = tui::findFirstName(depotFile("*.DPT"), name, search);
    while (found) {
        std::string fileName = listNameToFileName(name);
        DepotShareRecord record = readShareFile(fileName);
        // Padded so that a shorter name covers the one before.
        show(31, 10, tui::padRight(record.shareName, 30));
        show(31, 12, tui::todayWithWeekday());
        priceField[0].text.clear();
        bool accepted = true;
        uint8_t lastKey = 0;
        // The price's value of the holding shows in the sale dialog's amount field.
        for (;;) {
            do {
                accepted = true;
                // The true flag is passed here and in the sale dialog, the two forms that look for
                // F1 or F3 in lastKey.
                tui::editFields(priceField, 1, a, a, accepted, true, lastKey);
            } while (lastKey != kF1 && lastKey != tui::LastKeyAccept &&
                     !(lastKey == tui::LastKeyEscape && !accepted));
            // Only an accepted price is tested. Holding 2000 at 600.00 is worth 1200000.00, 10
            // characters in a field of 9, so the price is asked for again.
            if (lastKey != tui::LastKeyAccept ||
                fits(record.quantityHeld * realOf(priceField[0].text), kAmountWidth)) {
                break;
            }
            tui::fieldBeep();
        }
        if (lastKey == tui::LastKeyEscape) {
            break;
        }
        if (lastKey == tui::LastKeyAccept) {
            // A full record is reported and left unchanged, and the round goes on with the next
            // file.
            if (record.priceCount >= maxEntries) {
                showError(kErrorFileFull);
            } else {
                ++record.priceCount;
                record.prices[record.priceCount] = {realOf(priceField[0].text), state.workingDate};
                writeShareFile(fileName, record);
            }
        }
        found = tui::findNextName(search, name);
    }
    tui::closeWindow();
}

// Asks until J or N is typed; other keys, Esc among them, are ignored.
void deleteShareFile(const std::string& listName) {
    uint8_t a = colors.dialogAttr;
    tui::openWindow(19, 8, 61, 14, a, colors.deskAttr, dos(kDeleteTitle));
    // Only the question is converted, as the name from the list is not UTF-8 source text.
    tui::writeAt(21, 10, listName + dos(kDeleteQuestion), a);
    char answer = 0;
    do {
        // toupper is defined only for EOF and unsigned char values, so a key above 127 must not
        // reach it as a negative char.
        answer = static_cast<char>(std::toupper(static_cast<unsigned char>(tui::readKeyCode().ch)));
    } while (answer != 'J' && answer != 'N');
    if (answer == 'J') {
        int err = dosfs::erase(depotFile(listNameToFileName(listName)));
        // A failed erase goes to the shell's fatal error handler, not to the error window used for
        // refused bookings.
        if (err != dosfs::ioOk) {
            shell::fatalIoError(err);
        }
    }
    tui::closeWindow();
}

}  // namespace portfolio
