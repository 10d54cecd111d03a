// shares.txt -> AKTIERUN.DAT: the 50 shares of a new game with their start prices.
#include <cstdint>

#include "tools/kwdata/internal.h"

namespace kwdata {

// Share numbers counting from 1, not indexes. The error text in parseShares spells out the same
// list and has to change with it.
const int kFundBasket[20] = {1,  2,  5,  8,  10, 11, 13, 14, 15, 22,
                             23, 27, 29, 30, 32, 34, 43, 46, 48, 50};

namespace {

// Both ends of the range are inclusive. The eight ranges join without gaps from 1 to 50, and a
// sector's number is its position in the table plus one.
struct Sector {
    const char* name;
    int first;
    int last;
};

// The game's fixed sector order; a share's number decides its sector.
const Sector kSectors[8] = {
    {"Auto/Verkehr", 1, 7},     {"Banken", 8, 12},
    {"Chemie", 13, 17},         {"Computer", 18, 21},
    {"Handel", 22, 25},         {"Stahl", 26, 29},
    {"Versicherungen", 30, 33}, {"Industrie/Sonstige", 34, 50},
};

const int kShareCount = 50;
const int kIndexSum = 14280;
const int kBasketSum = 5230;
const size_t kNameMax = 22;
const size_t kLabelMax = 12;
// Used only to reserve memory in writeShares; the real layout follows from the put calls there.
const int kRecordSize = 29;

// Returns 1..8, or 0 for a number outside the table. Share 12 gives 2 and share 13 gives 3.
int sectorOf(int share) {
    for (int s = 0; s < 8; ++s) {
        if (share >= kSectors[s].first && share <= kSectors[s].last) {
            return s + 1;
        }
    }
    return 0;
}

std::string two(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Splits at each bar and trims the parts. Empty parts are kept, so a closing bar after the full
// name yields a sixth field and the line is rejected.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t bar = text.find('|', pos);
        out.push_back(trim(text.substr(pos, bar == std::string::npos ? bar : bar - pos)));
        if (bar == std::string::npos) {
            return out;
        }
        pos = bar + 1;
    }
}

}  // namespace

std::vector<ShareSource> parseShares(const std::string& file, const std::string& text,
                                     Report& report) {
    std::vector<ShareSource> shares;
    // The report may already hold errors from elsewhere, so only the growth since this point tells
    // whether this file is faulty.
    size_t errorsBefore = report.errors.size();
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        if (isComment(line.text) || isBlank(line.text)) {
            continue;
        }
        lastLine = line.number;
        std::vector<std::string> f = fields(line.text);
        if (f.size() != 5) {
            addError(report, file, line.number,
                     "expected 5 fields \"NN | S | PPP | Board label | Full name\", found " +
                         std::to_string(f.size()));
            // The line adds no share, so the next one is checked against the same number. If the
            // line for 07 is malformed, the line for 08 is also reported, with 07 expected.
            continue;
        }
        ShareSource share;
        // Two characters are required, so "7" is refused and must be written "07". The -1 can
        // never equal an expected number.
        share.number = f[0].size() == 2 ? parseWhole(f[0], 2) : -1;
        int expected = static_cast<int>(shares.size()) + 1;
        if (share.number != expected) {
            addError(report, file, line.number,
                     "share number \"" + f[0] + "\", expected " + two(expected));
        }
        share.number = expected;
        share.sector = parseWhole(f[1], 1);
        int sector = sectorOf(expected);
        // Sector 0 arises from the 51st share on. Skipping it avoids reading before the start of
        // kSectors; the surplus is reported by the count check at the end.
        if (sector != 0 && share.sector != sector) {
            addError(report, file, line.number,
                     "share " + two(expected) + " belongs to sector " + std::to_string(sector) +
                         " (" + kSectors[sector - 1].name + "), not \"" + f[1] + "\"");
        }
        share.price = parseWhole(f[2], 3);
        if (share.price < 51 || share.price > 799) {
            addError(report, file, line.number,
                     "start price \"" + f[2] + "\" is not a whole number of 51..799 DM");
        }
        // The name is converted only if the label succeeded, and the length checks need both. A
        // bad character in the label therefore hides problems in the name until it is corrected.
        bool textsOk = toCp437(file, line.number, f[3], share.label, report) &&
                       toCp437(file, line.number, f[4], share.name, report);
        if (textsOk && (share.label.empty() || share.label.size() > kLabelMax)) {
            addError(report, file, line.number,
                     "board label \"" + f[3] + "\" has " + std::to_string(share.label.size()) +
                         " characters, must be 1.." + std::to_string(kLabelMax));
        }
        if (textsOk && (share.name.empty() || share.name.size() > kNameMax)) {
            addError(report, file, line.number,
                     "name \"" + f[4] + "\" has " + std::to_string(share.name.size()) +
                         " characters, must be 1.." + std::to_string(kNameMax));
        }
        shares.push_back(share);
    }
    if (shares.size() != kShareCount) {
        addError(report, file, lastLine,
                 std::to_string(shares.size()) + " shares, expected exactly 50");
    }
    // The sums are checked only if this file raised no error. That guarantees exactly 50 shares,
    // so the basket index up to 49 is valid, and no unreadable price distorts the totals.
    if (report.errors.size() == errorsBefore) {
        int all = 0;
        for (const ShareSource& s : shares) {
            all += s.price;
        }
        int basket = 0;
        for (int n : kFundBasket) {
            // Share n is stored at index n - 1, since parseShares numbers the shares in file order
            // without gaps.
            basket += shares[n - 1].price;
        }
        if (all != kIndexSum) {
            addError(report, file, lastLine,
                     "the 50 start prices add up to " + std::to_string(all) + ", must be " +
                         std::to_string(kIndexSum) + " (the new game's index reference)");
        }
        if (basket != kBasketSum) {
            addError(report, file, lastLine,
                     "the start prices of the fund basket (shares 1, 2, 5, 8, 10, 11, 13, 14, "
                     "15, 22, 23, 27, 29, 30, 32, 34, 43, 46, 48, 50) add up to " +
                         std::to_string(basket) + ", must be " + std::to_string(kBasketSum));
        }
    }
    return shares;
}

// Only name and price are written. A share's number is implied by its record's position, so the
// order of the vector must not change.
std::string writeShares(const std::vector<ShareSource>& shares) {
    std::string out;
    out.reserve(shares.size() * kRecordSize);
    for (const ShareSource& s : shares) {
        putText(out, s.name, 26);
        // An accepted price of 51..799 fits easily in 16 bits; 799 is 0x031F.
        putU16(out, static_cast<unsigned>(static_cast<int16_t>(s.price)) & 0xFFFF);
    }
    return out;
}

}  // namespace kwdata
