// Byte layouts of BENUTZER.DAT and the share files, and the share file's whole-record access.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fatal/fatal.h"
#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "portfolio/internal.h"
#include "tui/tui.h"

namespace portfolio {

// Converts the user record and share records to and from fixed byte layouts, and reads and writes
// share files as whole records in the current depot. The small put and get helpers handle one
// text, integer or real each; the encode and decode pairs call them at matching offsets, so a
// layout change has to be made on both sides. Decoding limits length bytes and counts, which lets
// later code index the entry arrays by those counts. File access goes through depotFile, which
// depends on the shared state.depotPath being set first. An I/O error goes to the fatal handler
// instead of back to the caller.
const char* const userFileName = "BENUTZER.DAT";

namespace {

// A length-prefixed text of `size` bytes: the length byte, the characters, zeros.
void putText(uint8_t* bytes, int size, const std::string& text) {
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    // Clearing the whole field first leaves zeros behind a short text, so equal records encode to
    // equal bytes.
    std::memset(bytes, 0, static_cast<size_t>(size));
    bytes[0] = static_cast<uint8_t>(n);
    std::memcpy(bytes + 1, text.data(), static_cast<size_t>(n));
}

// A length byte above its field (a damaged or foreign file) counts as the whole field.
std::string getText(const uint8_t* bytes, int size) {
    int n = std::min<int>(bytes[0], size - 1);
    return std::string(reinterpret_cast<const char*>(bytes + 1), static_cast<size_t>(n));
}

void putInt(uint8_t* bytes, int16_t value) {
    auto u = static_cast<uint16_t>(value);
    // Low byte first: 300 is stored as 0x2C 0x01, and -2 as 0xFE 0xFF. Going through uint16_t
    // keeps the shift independent of the sign.
    bytes[0] = static_cast<uint8_t>(u & 0xFF);
    bytes[1] = static_cast<uint8_t>(u >> 8);
}

int16_t getInt(const uint8_t* bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Reals take six bytes in the file, not the eight of a double, so a value read back can differ
// slightly from the one written.
void putReal(uint8_t* bytes, double value) {
    gamedata::doubleToReal48(value, bytes);
}
double getReal(const uint8_t* bytes) {
    return gamedata::real48ToDouble(bytes);
}

// Forces a count into the range the arrays can serve: -5 becomes 0 and 400 becomes 365.
int16_t clampCount(int16_t count) {
    return static_cast<int16_t>(std::clamp<int>(count, 0, maxEntries));
}

// Offsets of the share record.
constexpr int kQuantityHeld = 31;
constexpr int kPurchaseCount = 33;
constexpr int kPriceCount = 35;
constexpr int kDividendTotal = 37;
constexpr int kStopPrice = 43;
constexpr int kTargetPrice = 49;
constexpr int kAveragePrice = 55;
// The entry tables follow each other without gaps: 61 + 365 * 19 = 6996, where the prices start,
// and 6996 + 365 * 17 = 13201, where kReserved starts. The last real at 13213 ends at 13219, the
// record size.
constexpr int kPurchases = 61;
constexpr int kPurchaseSize = 19;
constexpr int kPrices = 6996;
constexpr int kPriceSize = 17;
constexpr int kReserved = 13201;
constexpr int kGainTotal = 13207;
constexpr int kLossTotal = 13213;

// Characters DOS refuses in a file name.
bool forbiddenInName(uint8_t c) {
    // The test below 0x20 also catches the zero byte, which strchr would otherwise find as the
    // terminator of its list. A blank passes, because shareFileName replaces it afterwards.
    return c < 0x20 || c == 0x7F || std::strchr("\"*+,./:;<=>?[\\]|", c) != nullptr;
}

}  // namespace

// Each size is the text's maximum plus its length byte, and each offset is the sum of the sizes
// before it; the last field ends at 94 + 65 = 159. The buffer must hold userRecordSize bytes.
void encodeUser(const UserRecord& user, uint8_t* bytes) {
    putText(bytes + 0, 21, user.name);
    putText(bytes + 21, 4, user.passwordPart1);
    putText(bytes + 25, 31, user.street);
    putText(bytes + 56, 4, user.passwordPart2);
    putText(bytes + 60, 31, user.city);
    putText(bytes + 91, 3, user.passwordPart3);
    putText(bytes + 94, 65, user.path);
}

UserRecord decodeUser(const uint8_t* bytes) {
    UserRecord user;
    user.name = getText(bytes + 0, 21);
    user.passwordPart1 = getText(bytes + 21, 4);
    user.street = getText(bytes + 25, 31);
    user.passwordPart2 = getText(bytes + 56, 4);
    user.city = getText(bytes + 60, 31);
    user.passwordPart3 = getText(bytes + 91, 3);
    user.path = getText(bytes + 94, 65);
    return user;
}

std::string storedPassword(const UserRecord& user) {
    // The parts may be joined directly because setPassword fills each one to its full width; a
    // blank inside the password therefore survives, and only the padding at the end is cut.
    return tui::trimRight(user.passwordPart1 + user.passwordPart2 + user.passwordPart3);
}

void setPassword(UserRecord& user, const std::string& typed) {
    // The padding is needed for the cuts below, as substr throws when its start lies beyond the
    // end. "abcd" becomes "abc", "d  " and two blanks, which storedPassword joins back to "abcd".
    std::string padded = tui::padRight(typed.substr(0, std::min<size_t>(typed.size(), 8)), 8);
    user.passwordPart1 = padded.substr(0, 3);
    user.passwordPart2 = padded.substr(3, 3);
    user.passwordPart3 = padded.substr(6, 2);
}

// Expects a buffer of shareRecordSize bytes. The counts are written as they stand, without the
// limit that decodeShare applies.
void encodeShare(const DepotShareRecord& record, uint8_t* bytes) {
    std::memset(bytes, 0, shareRecordSize);
    putText(bytes, 31, record.shareName);
    putInt(bytes + kQuantityHeld, record.quantityHeld);
    putInt(bytes + kPurchaseCount, record.purchaseCount);
    putInt(bytes + kPriceCount, record.priceCount);
    putReal(bytes + kDividendTotal, record.dividendTotal);
    putReal(bytes + kStopPrice, record.stopPrice);
    putReal(bytes + kTargetPrice, record.targetPrice);
    putReal(bytes + kAveragePrice, record.averagePrice);
    for (int i = 1; i <= maxEntries; ++i) {
        // Entries count from 1 but the table starts with entry 1, hence i - 1: purchase 2 lies at
        // 61 + 19 = 80. All 365 slots are written, whatever purchaseCount says.
        uint8_t* p = bytes + kPurchases + (i - 1) * kPurchaseSize;
        putText(p, 11, record.purchases[i].date);
        putInt(p + 11, record.purchases[i].quantity);
        putReal(p + 13, record.purchases[i].price);
        // A price entry holds the real first and the date after it, the reverse of a purchase
        // entry.
        uint8_t* q = bytes + kPrices + (i - 1) * kPriceSize;
        putReal(q, record.prices[i].price);
        putText(q + 6, 11, record.prices[i].date);
    }
    putReal(bytes + kReserved, record.reserved);
    putReal(bytes + kGainTotal, record.gainTotal);
    putReal(bytes + kLossTotal, record.lossTotal);
}

DepotShareRecord decodeShare(const uint8_t* bytes) {
    DepotShareRecord record;
    record.shareName = getText(bytes, 31);
    record.quantityHeld = getInt(bytes + kQuantityHeld);
    record.purchaseCount = clampCount(getInt(bytes + kPurchaseCount));
    record.priceCount = clampCount(getInt(bytes + kPriceCount));
    record.dividendTotal = getReal(bytes + kDividendTotal);
    record.stopPrice = getReal(bytes + kStopPrice);
    record.targetPrice = getReal(bytes + kTargetPrice);
    record.averagePrice = getReal(bytes + kAveragePrice);
    for (int i = 1; i <= maxEntries; ++i) {
        const uint8_t* p = bytes + kPurchases + (i - 1) * kPurchaseSize;
        record.purchases[i].date = getText(p, 11);
        record.purchases[i].quantity = getInt(p + 11);
        record.purchases[i].price = getReal(p + 13);
        const uint8_t* q = bytes + kPrices + (i - 1) * kPriceSize;
        record.prices[i].price = getReal(q);
        record.prices[i].date = getText(q + 6, 11);
    }
    record.reserved = getReal(bytes + kReserved);
    record.gainTotal = getReal(bytes + kGainTotal);
    record.lossTotal = getReal(bytes + kLossTotal);
    return record;
}

double averagePurchasePrice(const DepotShareRecord& record) {
    // Limited again here because a record built in memory has not passed through decodeShare.
    int count = clampCount(record.purchaseCount);
    if (record.quantityHeld <= 0 || count == 0) {
        return 0.0;
    }
    double sum = 0.0;
    for (int i = 1; i <= count; ++i) {
        sum += record.purchases[i].price;
    }
    // Quantities carry no weight: 10 shares at 100 and 90 at 200 give 150, not 190.
    return sum / count;
}

double currentPrice(const DepotShareRecord& record) {
    int count = clampCount(record.priceCount);
    // Prices are appended, so the entry at the count itself is the latest; 0 stands for no price
    // entered yet.
    return count == 0 ? 0.0 : record.prices[count].price;
}

// "Muster AG Nord" is cut to "Muster A" and gives "Muster-A.DPT". Names that agree in their first
// eight characters give the same file name, so the caller has to check whether the file exists. On
// false, fileName keeps its old content.
bool shareFileName(const std::string& shareName, std::string& fileName) {
    std::string base = shareName.substr(0, std::min<size_t>(shareName.size(), 8));
    if (base.empty()) {
        return false;
    }
    for (char& c : base) {
        if (forbiddenInName(static_cast<uint8_t>(c))) {
            return false;
        }
        if (c == ' ') {
            c = '-';
        }
    }
    fileName = base + ".DPT";
    return true;
}

std::string depotFile(const std::string& name) {
    return state.depotPath + "\\" + name;
}

// Drops every blank, so a padded list entry such as "ABC     .DPT" becomes "ABC.DPT". This loses
// nothing of a name made by shareFileName, which contains no blanks.
std::string listNameToFileName(const std::string& listName) {
    std::string name;
    for (char c : listName) {
        if (c != ' ') {
            name += c;
        }
    }
    return name;
}

DepotShareRecord readShareFile(const std::string& fileName) {
    dosfs::File file;
    int err = dosfs::open(file, depotFile(fileName), dosfs::ReadOnly);
    if (err != dosfs::ioOk) {
        fatal::ioError(err);
    }
    std::vector<uint8_t> bytes(shareRecordSize);
    err = dosfs::read(file, bytes.data(), shareRecordSize);
    // Closed before the result is checked, so that a failed read does not leave the file open.
    dosfs::close(file);
    if (err != dosfs::ioOk) {
        fatal::ioError(err);
    }
    return decodeShare(bytes.data());
}

// The record replaces the entire file and nothing is merged, so a caller changing one value must
// pass the full record it read before.
void writeShareFile(const std::string& fileName, const DepotShareRecord& record) {
    std::vector<uint8_t> bytes(shareRecordSize);
    encodeShare(record, bytes.data());
    // Replaced whole: a share file cut short would end every later list and booking with a
    // read error, so a failed write leaves the file as it was before the booking.
    int err = dosfs::replaceFile(depotFile(fileName), bytes, false);
    if (err != dosfs::ioOk) {
        fatal::ioError(err);
    }
}

}  // namespace portfolio
