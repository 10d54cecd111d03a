// Bookings on the share files: the Aktiendatei pick lists, new shares, extending a holding,
// selling with gain or loss, dividends, current prices and deleting a share file.
#include <cctype>
#include <cstdint>

#include "fatal/fatal.h"
#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

namespace {

// Screen texts (UTF-8; written through dos()).
const char* const kPickTitle = "Aktiendatei";
const char* const kPickHint = "\x18 \x19 <ENTER>";
// Both fixed entries are twelve characters long, laid out like a file name in the list.
// runPickMenu compares the end entry as a whole string, so its blanks count.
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
constexpr int kErrorNameTaken = dosfs::ioAccessDenied;
// Shown when a share's purchase or price list already holds maxEntries entries.
constexpr int kErrorFileFull = 302;
// Shown when a purchase or sale would take the holding out of its permitted range.
constexpr int kErrorQuantityRange = 303;

// Extra keys that end editOneField: F1 skips a share in the price dialog, F3 books a sale and
// keeps the sale dialog open.
constexpr uint8_t kF1 = 1;
constexpr uint8_t kF3 = 3;

// Field tables of the dialogs, alive for the whole run. A field's place is given in the dialog
// window at (10, 8) and again on the screen.
tui::FieldDescriptor newFields[6] = {
    {.cursorColumn = 18,
     .cursorRow = 2,
     .screenColumn = 28,
     .screenRow = 10,
     .width = 25,
     .kind = tui::FieldText},
    {.cursorColumn = 18,
     .cursorRow = 4,
     .screenColumn = 28,
     .screenRow = 12,
     .width = 10,
     .kind = tui::FieldDate},
    {.cursorColumn = 18,
     .cursorRow = 6,
     .screenColumn = 28,
     .screenRow = 14,
     .width = 4,
     .kind = tui::FieldInteger},
    {.cursorColumn = 18,
     .cursorRow = 7,
     .screenColumn = 28,
     .screenRow = 15,
     .width = 7,
     .kind = tui::FieldReal,
     .intDigits = 4,
     .decimals = 2},
    {.cursorColumn = 18,
     .cursorRow = 8,
     .screenColumn = 28,
     .screenRow = 16,
     .width = 7,
     .kind = tui::FieldReal,
     .intDigits = 4,
     .decimals = 2},
    {.cursorColumn = 18,
     .cursorRow = 9,
     .screenColumn = 28,
     .screenRow = 17,
     .width = 7,
     .kind = tui::FieldReal,
     .intDigits = 4,
     .decimals = 2},
};
// A further purchase: the same fields without the name.
tui::FieldDescriptor extendFields[5] = {newFields[1], newFields[2], newFields[3], newFields[4],
                                        newFields[5]};
// The screen position is the window position plus the window's corner (10, 8): column 23 + 10 =
// 33, row 8 + 8 = 16. Moving the dialog means changing both pairs.
tui::FieldDescriptor sellField[1] = {{.cursorColumn = 23,
                                      .cursorRow = 8,
                                      .screenColumn = 33,
                                      .screenRow = 16,
                                      .width = 7,
                                      .kind = tui::FieldInteger,
                                      .intDigits = 4}};
tui::FieldDescriptor dividendField[1] = {{.cursorColumn = 29,
                                          .cursorRow = 9,
                                          .screenColumn = 39,
                                          .screenRow = 17,
                                          .width = 7,
                                          .kind = tui::FieldReal,
                                          .intDigits = 4,
                                          .decimals = 2}};
tui::FieldDescriptor priceField[1] = {{.cursorColumn = 21,
                                       .cursorRow = 7,
                                       .screenColumn = 31,
                                       .screenRow = 15,
                                       .width = 7,
                                       .kind = tui::FieldReal,
                                       .intDigits = 4,
                                       .decimals = 2}};

// Text that does not parse counts as 0, so the callers need no error path of their own; realOf
// does the same for amounts.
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

// Holdings are stored as int16_t. Sums are formed in int and tested here before they are narrowed,
// since a cast alone would wrap: 32999 would become -32537.
bool inInt16(int v) {
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Amounts in the dialogs and lists have fixed fields; a value that cannot be shown in its
// field would run past the window, so the booking that makes it is refused.
constexpr int kPriceWidth = 7;
constexpr int kAmountWidth = 9;
// The width is only a minimum for the formatted text, so a longer result means the number outgrew
// its field. With width 7, 9999.99 just fits and 10000.00 needs eight characters.
bool fits(double x, int width) {
    return gamedata::formatReal(x, width, 2).size() <= static_cast<size_t>(width);
}
// The printed lists give a holding five characters: negative purchases may not take it below
// -9999.
constexpr int kLeastHolding = -9999;

std::string qty(int n) {
    return gamedata::formatInt(n, 6);
}
std::string price(double x) {
    return gamedata::formatReal(x, kPriceWidth, 2);
}
std::string amount(double x) {
    return gamedata::formatReal(x, kAmountWidth, 2);
}

// Every booking dialog is one window with its labels in one column and a key hint on its last
// line.
constexpr int kDialogX1 = 10, kDialogY1 = 8, kDialogX2 = 70, kDialogY2 = 23;
constexpr int kLabelX = 12;
constexpr int kHintY = 21;
// Negative because 0 would be a valid gap, with the arrows directly after the hint.
constexpr int kNoArrows = -1;

// The layouts list only the labels they need; the remaining array entries take these defaults and
// openDialog skips them.
struct Label {
    int y = 0;
    const char* text = nullptr;  // nullptr: no label (the end of a shorter list)
};
struct DialogLayout {
    const char* title;
    Label labels[6];
    int hintX;
    const char* hint;
    int arrowsGap;  // blanks between the hint and the four arrows; kNoArrows: no arrows
};

const DialogLayout kNewLayout{.title = kNewTitle,
                              .labels = {{10, kLabelName},
                                         {12, kLabelDate},
                                         {14, kLabelQuantity},
                                         {15, kLabelPrice},
                                         {16, kLabelTarget},
                                         {17, kLabelStop}},
                              .hintX = 11,
                              .hint = kSaveHint,
                              .arrowsGap = 6};
const DialogLayout kExtendLayout{.title = kExtendTitle,
                                 .labels = {{10, kLabelName},
                                            {12, kLabelDate},
                                            {14, kLabelQuantityHeld},
                                            {15, kLabelPriceDividend},
                                            {16, kLabelTarget},
                                            {17, kLabelStop}},
                                 .hintX = 11,
                                 .hint = kSaveHint,
                                 .arrowsGap = 8};
const DialogLayout kSellLayout{.title = kSellTitle,
                               .labels = {{10, kSellName},
                                          {12, kSellHeld},
                                          {13, kSellCurrent},
                                          {14, kSellAverage},
                                          {16, kSellQuantity}},
                               .hintX = 11,
                               .hint = kSellHint,
                               .arrowsGap = 3};
const DialogLayout kDividendLayout{.title = kDividendTitle,
                                   .labels = {{10, kDividendName},
                                              {14, kDividendHeld},
                                              {15, kDividendSoFar},
                                              {17, kDividendPayment}},
                                   .hintX = 11,
                                   .hint = kDividendHint,
                                   .arrowsGap = 8};
const DialogLayout kPricesLayout{
    .title = kPricesTitle,
    .labels = {{10, kPricesName}, {12, kPricesDate}, {15, kPricesCurrent}},
    .hintX = 14,
    .hint = kPricesHint,
    .arrowsGap = kNoArrows};

// For the UTF-8 constants above, which dos() converts. Values from records and formatted numbers
// go through show, which writes them unconverted.
void label(int x, int y, const char* text) {
    tui::writeAt(x, y, dos(text), colors.dialogAttr);
}
void show(int x, int y, const std::string& text) {
    tui::writeAt(x, y, text, colors.dialogAttr);
}

// Leaves the window open for the caller, who fills in values and must close it on every way out;
// for the purchase dialogs runPurchase does the closing.
void openDialog(const DialogLayout& d) {
    tui::openWindow(kDialogX1, kDialogY1, kDialogX2, kDialogY2, colors.dialogAttr, colors.deskAttr,
                    dos(d.title));
    for (const Label& l : d.labels) {
        if (l.text != nullptr) {
            label(kLabelX, l.y, l.text);
        }
    }
    std::string hint = d.hint;
    if (d.arrowsGap != kNoArrows) {
        hint += std::string(d.arrowsGap, ' ') + kArrows4;
    }
    label(d.hintX, kHintY, hint.c_str());
}

// Edits a dialog's one field until <F7>, <ESC> or `endKey` ends it (Shift+F7 has <ESC>'s code
// but does not cancel, so it edits on); returns the key that ended it.
uint8_t editOneField(tui::FieldDescriptor& field, uint8_t endKey) {
    uint8_t a = colors.dialogAttr;
    bool accepted = true;
    uint8_t lastKey = 0;
    do {
        accepted = true;  // Esc clears it; Shift+F7 (also code 17) leaves it set
        // One call may end with a key that does not finish the dialog, so the loop calls the
        // editor again on the same field, whose text is kept.
        tui::editFields(&field, 1, a, a, accepted, true, lastKey);
    } while (lastKey != endKey && lastKey != tui::LastKeyAccept &&
             !(lastKey == tui::LastKeyEscape && !accepted));
    return lastKey;
}

// The two purchase dialogs: a new share, whose name is typed in first, and a further purchase
// of a held one. Both book the date, quantity, price, target and stop of their last fields.
constexpr int kEditAgain = -1;  // a refusal that only returns to the fields
// runPurchase works for both dialogs through this table. The order of the fields matters: whatever
// precedes the last five is the share's name.
struct PurchaseDialog {
    tui::FieldDescriptor* fields;
    int fieldCount;
    bool namesShare;  // the first field is the new share's name
    // Why the typed purchase cannot be booked into `record` (an error code, kEditAgain, or 0
    // when it can); may choose the file name.
    int (*refusal)(const tui::FieldDescriptor* fields, const DepotShareRecord& record,
                   std::string& fileName);
};
// Date, quantity, price, target and stop, always the last fields of a table. runPurchase steps
// back by this number from the end: it starts at index 1 for a new share and at 0 for a further
// purchase.
constexpr int kPurchaseFields = 5;

// Declared early because the refusal hook below needs it before its definition.
int newShareRefusal(const std::string& name, std::string& fileName);

// An empty name returns silently to the fields. Otherwise the check also fills in fileName, which
// runPurchase later writes to; a new share has no file name before that.
int newPurchaseRefusal(const tui::FieldDescriptor* fields, const DepotShareRecord&,
                       std::string& fileName) {
    if (fields[0].text.empty()) {
        return kEditAgain;
    }
    return newShareRefusal(fields[0].text, fileName);
}
// Without a name field the quantity is at index 1. Negative quantities are allowed within the
// limit: 100 held and -200 typed gives -100 and is booked, while -9500 held and -600 typed gives
// -10100 and is refused.
int furtherPurchaseRefusal(const tui::FieldDescriptor* fields, const DepotShareRecord& record,
                           std::string&) {
    const int held = record.quantityHeld + intOf(fields[1].text);
    return inInt16(held) && held >= kLeastHolding ? 0 : kErrorQuantityRange;
}

const PurchaseDialog kNewPurchase{
    .fields = newFields, .fieldCount = 6, .namesShare = true, .refusal = newPurchaseRefusal};
const PurchaseDialog kFurtherPurchase{.fields = extendFields,
                                      .fieldCount = 5,
                                      .namesShare = false,
                                      .refusal = furtherPurchaseRefusal};

// Runs an open purchase dialog until the purchase is booked as the record's next entry and
// written, or the dialog is left; then closes it.
void runPurchase(const PurchaseDialog& d, DepotShareRecord& record, std::string fileName) {
    uint8_t a = colors.dialogAttr;
    while (true) {
        bool accepted = false;
        uint8_t lastKey = 0;
        tui::editFields(d.fields, d.fieldCount, a, a, accepted, false, lastKey);
        // Leaving the dialog writes nothing; the record is changed only after this loop.
        if (!accepted) {
            tui::closeWindow();
            return;
        }
        int refusal = d.refusal(d.fields, record, fileName);
        if (refusal == 0) {
            break;
        }
        // After a refusal the loop edits the same fields again, and their texts are still there to
        // be corrected.
        if (refusal != kEditAgain) {
            showError(refusal);
        }
    }
    if (d.namesShare) {
        record.shareName = tui::padRight(d.fields[0].text, 25);
    }
    // From here on both dialogs look alike: f[0] is the date, whether or not a name came before
    // it.
    const tui::FieldDescriptor* f = d.fields + d.fieldCount - kPurchaseFields;
    const std::string& date = f[0].text;
    const int quantity = intOf(f[1].text);
    const double purchase = realOf(f[2].text);
    // The entries are numbered from 1, so the counts are raised before they serve as indexes. Room
    // for one more must be ensured beforehand; extendHolding does so for existing files.
    ++record.purchaseCount;
    ++record.priceCount;
    record.purchases[record.purchaseCount] = {date, static_cast<int16_t>(quantity), purchase};
    record.quantityHeld = static_cast<int16_t>(record.quantityHeld + quantity);
    record.targetPrice = realOf(f[3].text);
    record.stopPrice = realOf(f[4].text);
    // The purchase price also enters the price history under the purchase date, so every purchase
    // uses up an entry in both lists.
    record.prices[record.priceCount] = {purchase, date};
    // Has to follow the new purchase entry, because the average is worked out from the record as
    // it now stands.
    record.averagePrice = averagePurchasePrice(record);
    writeShareFile(fileName, record);
    tui::closeWindow();
}

// The field tables live for the whole run and keep their last texts. Without clearing, a dialog
// would open with the values of the purchase before.
void clearFields(tui::FieldDescriptor* fields, int count) {
    for (int i = 0; i < count; ++i) {
        fields[i].text.clear();
    }
}

enum class PickMenu { Buy, Sell, Dividend, Delete };

// Shows the list again after each action until the end entry is chosen. The files are searched
// anew each time, so a share just created or deleted is up to date in the list.
void runPickMenu(PickMenu kind) {
    uint8_t a = colors.dialogAttr;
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
        // A failed search counts as no files; the menu then still offers its fixed entries.
        if (!tui::fillNameList(depotFile("*.DPT"), list, n)) {
            n = 0;
        }
        int count = n;
        // The list counts from 1 and the fixed entries follow the files. With three files the buy
        // menu has the new share at 4 and the end at 5; the other menus have the end at 4.
        if (kind == PickMenu::Buy) {
            list[++count] = kNewShareEntry;
        }
        list[++count] = kEndEntry;
        int chosen = tui::pickList(list, count, 3, 3, 16, a, kind == PickMenu::Buy);
        // The list window is closed before the chosen action opens its own dialog.
        tui::closeWindow();
        const std::string entry = list[chosen];
        if (entry == kEndEntry) {
            return;
        }
        std::string fileName = listNameToFileName(entry);
        switch (kind) {
            case PickMenu::Buy:
                // The new share entry is recognised by its place, second from the end, not by its
                // text. With three files that is entry 4 of 5.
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
                // Gets the entry as listed, because the question shows it in that form;
                // deleteShareFile converts it to a file name itself.
                deleteShareFile(entry);
                break;
        }
    }
}

// Why a typed share name cannot become a new share file (0 when it can).
int newShareRefusal(const std::string& name, std::string& fileName) {
    // Also sets fileName, which the checks below and the later writing use, so it has to come
    // first.
    if (!shareFileName(name, fileName)) {
        return kErrorBadName;
    }
    // AKTIEN.DPT would look like the pick list's entry for a new share.
    if (tui::upperCase(fileName) == "AKTIEN.DPT" || dosfs::exists(depotFile(fileName))) {
        return kErrorNameTaken;
    }
    return 0;
}

// Called again after each booking to refresh the figures. The value of the holding is worked out
// here from quantity and current price, not read from the record.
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

// Starts from a fresh record and an empty file name. The name typed into the first field
// determines the file before anything is written.
void newShare() {
    openDialog(kNewLayout);
    clearFields(kNewPurchase.fields, kNewPurchase.fieldCount);
    DepotShareRecord record;
    runPurchase(kNewPurchase, record, "");
}

void extendHolding(const std::string& fileName) {
    openDialog(kExtendLayout);
    clearFields(kFurtherPurchase.fields, kFurtherPurchase.fieldCount);
    DepotShareRecord record = readShareFile(fileName);
    // Both lists are checked because a purchase adds to both. The price list can fill up sooner,
    // since enterCurrentPrices adds to it alone. Checking here spares the user typing a purchase
    // that has no room.
    if (record.purchaseCount >= maxEntries || record.priceCount >= maxEntries) {
        showError(kErrorFileFull);
        tui::closeWindow();
        return;
    }
    // runPurchase overwrites target and stop with whatever these two fields hold, so they start
    // with the stored values; an empty field would be booked as 0.
    extendFields[3].text = price(record.targetPrice);
    extendFields[4].text = price(record.stopPrice);
    show(28, 10, record.shareName);
    show(53, 14, qty(record.quantityHeld));
    show(53, 15, price(record.dividendTotal));
    runPurchase(kFurtherPurchase, record, fileName);
}

// F3 books and stays in the dialog for another sale, F7 books and closes it, Esc closes it without
// booking. The inner loop repeats the input while the resulting totals do not fit their fields.
void sellDepotShares(const std::string& fileName) {
    openDialog(kSellLayout);
    DepotShareRecord record = readShareFile(fileName);
    double current = currentPrice(record);
    showSale(record, current, averagePurchasePrice(record));
    while (true) {
        sellField[0].text.clear();
        uint8_t lastKey = 0;
        double gain = record.gainTotal;
        double loss = record.lossTotal;
        bool done = false;
        while (!done) {
            lastKey = editOneField(sellField[0], kF3);
            done = true;
            if (lastKey == kF3 || lastKey == tui::LastKeyAccept) {
                int n = intOf(sellField[0].text);
                // Each attempt starts again from the booked totals; otherwise an attempt turned
                // down for its width would be counted a second time.
                gain = record.gainTotal;
                loss = record.lossTotal;
                // Gains and losses are summed separately, both as positive amounts. Bought at an
                // average of 100, ten shares sold at 120 add 200 to the gain; sold at 90 they add
                // 100 to the loss.
                if (current >= record.averagePrice) {
                    gain += n * (current - record.averagePrice);
                } else {
                    loss += n * (record.averagePrice - current);
                }
                // The width matters only for a sale that will be booked. Other quantities leave
                // this loop and are dealt with below.
                bool books = n <= record.quantityHeld && inInt16(record.quantityHeld - n);
                if (books && (!fits(gain, kAmountWidth) || !fits(loss, kAmountWidth))) {
                    tui::fieldBeep();
                    done = false;
                }
            }
        }
        if (lastKey == kF3 || lastKey == tui::LastKeyAccept) {
            int n = intOf(sellField[0].text);
            // With n not above the holding the rest cannot be negative, so only a negative n can
            // break the range: 30000 held and -5000 typed would give 35000. A quantity above the
            // holding meets neither branch and books nothing.
            if (n <= record.quantityHeld && !inInt16(record.quantityHeld - n)) {
                showError(kErrorQuantityRange);
            } else if (n <= record.quantityHeld) {
                record.gainTotal = gain;
                record.lossTotal = loss;
                record.quantityHeld = static_cast<int16_t>(record.quantityHeld - n);
                // Drawn before a sold-out record is emptied, so the window still shows the final
                // gain and loss.
                showSale(record, current, record.averagePrice);
                // A sold-out share keeps its file but only its name: purchases, prices, dividends
                // and totals start over from the defaults.
                if (record.quantityHeld == 0) {
                    DepotShareRecord emptied;
                    emptied.shareName = record.shareName;
                    record = emptied;
                }
                writeShareFile(fileName, record);
            }
        }
        // Only F3 comes back for another sale, with an empty field and the totals just booked.
        if (lastKey != kF3) {
            break;
        }
    }
    tui::closeWindow();
}

void bookDividend(const std::string& fileName) {
    uint8_t a = colors.dialogAttr;
    openDialog(kDividendLayout);
    DepotShareRecord record = readShareFile(fileName);
    show(39, 10, record.shareName);
    show(39, 14, qty(record.quantityHeld));
    show(39, 15, price(record.dividendTotal));
    dividendField[0].text.clear();
    bool accepted = false;
    uint8_t lastKey = 0;
    tui::editFields(dividendField, 1, a, a, accepted, false, lastKey);
    // The new total is tested, not the payment alone, since the total is shown in seven
    // characters: 9990.00 paid so far plus 20.00 gives 10010.00, which needs eight. Cancelling
    // sets accepted to false and ends the loop too.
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

// Goes through the share files one by one: F7 stores the price, F1 skips the share, Esc ends the
// round. Each file is written at once, so prices entered before Esc remain.
void enterCurrentPrices() {
    openDialog(kPricesLayout);
    tui::NameSearch search;
    std::string name;
    bool found = tui::findFirstName(depotFile("*.DPT"), name, search);
    while (found) {
        std::string fileName = listNameToFileName(name);
        DepotShareRecord record = readShareFile(fileName);
        // Padded so that a shorter name covers the one before.
        show(31, 10, tui::padRight(record.shareName, 30));
        show(31, 12, tui::todayWithWeekday());
        // Cleared once per share and not inside the loop, so a price that was turned down stays in
        // the field to be corrected.
        priceField[0].text.clear();
        uint8_t lastKey = 0;
        // The price's value of the holding shows in the sale dialog's amount field.
        for (;;) {
            lastKey = editOneField(priceField[0], kF1);
            // Only a price about to be stored is tested; F1 and Esc leave at once, whatever the
            // field holds.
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
            // A full price list skips just this share; the round goes on with the next file.
            if (record.priceCount >= maxEntries) {
                showError(kErrorFileFull);
            } else {
                ++record.priceCount;
                record.prices[record.priceCount] = {realOf(priceField[0].text), state.workingDate};
                writeShareFile(fileName, record);
            }
        }
        // Reached after storing, skipping and a full file alike. The search carries its position
        // from one call to the next.
        found = tui::findNextName(search, name);
    }
    tui::closeWindow();
}

void deleteShareFile(const std::string& listName) {
    uint8_t a = colors.dialogAttr;
    tui::openWindow(19, 8, 61, 14, a, colors.deskAttr, dos(kDeleteTitle));
    tui::writeAt(21, 10, listName + dos(kDeleteQuestion), a);
    char answer = 0;
    // Only J or N ends the question; every other key, Esc included, is ignored.
    do {
        // toupper is defined only for unsigned char values and EOF, so a key code above 127 must
        // not reach it as a negative char.
        answer = static_cast<char>(std::toupper(static_cast<unsigned char>(tui::readKeyCode().ch)));
    } while (answer != 'J' && answer != 'N');
    if (answer == 'J') {
        int err = dosfs::erase(depotFile(listNameToFileName(listName)));
        if (err != dosfs::ioOk) {
            fatal::ioError(err);
        }
    }
    tui::closeWindow();
}

}  // namespace portfolio
