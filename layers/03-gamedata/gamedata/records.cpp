// Byte layouts of the game records (little-endian, offsets fixed by the file formats) and the
// built-in sector and fund-basket tables.
#include <algorithm>
#include <cstring>

#include "gamedata/gamedata.h"

namespace gamedata {

namespace {

// Turns player, holding, share and control records into fixed byte layouts and back, and holds the
// tables that group shares into sectors and the fund basket. Encoder and decoder of a record use
// the same offsets, so a field moved in one must move in the other. Fractional amounts go through
// the 6-byte real with its 40 significant bits, so a decoded double can differ slightly from the
// one encoded. The control block is tied to the shared gameState: currentControl feeds
// encodeControl on the way out, and decodeControl feeds applyControl on the way in.
uint16_t getU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
int16_t getI16(const uint8_t* p) {
    // The same 16 bits read as two's complement: bytes FF FF give 65535 in getU16 and -1 here.
    return static_cast<int16_t>(getU16(p));
}
int32_t getI32(const uint8_t* p) {
    // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
}

void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void putI32(uint8_t* p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

// text[n]: a length byte and n character bytes. A length above n (a damaged file) is taken as n.
std::string getText(const uint8_t* p, int fieldSize) {
    int length = std::min<int>(p[0], fieldSize);
    // The stored length alone ends the text; no terminator is looked for, and zeros within the
    // length stay in the string.
    return std::string(reinterpret_cast<const char*>(p + 1), length);
}
// Longer texts are cut to the field; the bytes behind the text are written as zeros.
void putText(uint8_t* p, int fieldSize, const std::string& text) {
    int length = std::min<int>(static_cast<int>(text.size()), fieldSize);
    // The field takes fieldSize + 1 bytes in all, and the length stored is the one after cutting.
    p[0] = static_cast<uint8_t>(length);
    std::memset(p + 1, 0, fieldSize);
    std::memcpy(p + 1, text.data(), length);
}

// PlayerRecord offsets.
enum : int {
    // The offsets follow from the sizes: 1 + 10 bytes of name put the cash at 11, and a 6-byte
    // real puts the start capital at 17. Changing one size shifts everything behind it.
    pName = 0,
    pCash = 11,
    pStartCapital = 17,
    pCredit = 23,
    pSavings = 29,
    pSavingsWithdrawn = 35,
    pSavingsPeriodStart = 41,
    pFederalBondsPeriodStart = 42,
    pDepositPeriodStart = 43,
    pFixedDeposit = 44,
    pDepositWithdrawn = 50,
    pDollars = 56,
    pDollarBuyRate = 58,
    pGoldOunces = 64,
    pGoldBuyPrice = 66,
    pFederalBonds = 72,
    pFederalBondsWithdrawn = 78,
    pFundBuyPrice = 84,
    pFundUnits = 90,
    pSecurities = 92,
    pDividends = 94,
    pTestScore = 100,
    // The holdings fill 101 to 1450: 50 entries of 27 bytes are 1350, which gives 1451 for the
    // byte behind them.
    pHoldings = 101,
    pOutOfPlay = 1451,
};
// Characters only, without the length byte.
constexpr int nameFieldSize = 10;
constexpr int shareNameFieldSize = 26;

// GameControl offsets.
enum : int {
    // Four single bytes, then six reals of 6 bytes; the last starts at 34, so the block is 40
    // bytes long.
    cPlayerCount = 0,
    cRoundCount = 1,
    cCurrentRound = 2,
    cLastPlayer = 3,
    cGoldPrice = 4,
    cDollarRate = 10,
    cSecuritiesPrice = 16,
    cFundBasketSum = 22,
    cFundPrice = 28,
    cIndexSum = 34,
};

SectorEntry sector(const char* name, uint8_t first, uint8_t last) {
    std::string padded(name);
    // Pads with spaces to 18 characters, the length of "Industrie/Sonstige"; a longer name would
    // be cut.
    padded.resize(18, ' ');
    return SectorEntry{padded, first, last};
}

}  // namespace

// Writes 27 bytes: two 4-byte whole numbers, two reals, the round as one byte at 20, and the last
// real at 21 to 26.
void encodeHolding(const HoldingEntry& e, uint8_t* b) {
    putI32(b + 0, e.quantity);
    putI32(b + 4, e.buyPrice);
    doubleToReal48(e.gainTotal, b + 8);
    doubleToReal48(e.lossTotal, b + 14);
    b[20] = e.buyRound;
    doubleToReal48(e.cutLoss, b + 21);
}

HoldingEntry decodeHolding(const uint8_t* b) {
    HoldingEntry e;
    e.quantity = getI32(b + 0);
    e.buyPrice = getI32(b + 4);
    e.gainTotal = real48ToDouble(b + 8);
    e.lossTotal = real48ToDouble(b + 14);
    e.buyRound = b[20];
    e.cutLoss = real48ToDouble(b + 21);
    return e;
}

// The caller provides the whole record, 1452 bytes up to and including pOutOfPlay. Nothing here
// checks the size of the buffer.
void encodePlayer(const PlayerRecord& p, uint8_t* b) {
    putText(b + pName, nameFieldSize, p.name);
    doubleToReal48(p.cash, b + pCash);
    doubleToReal48(p.startCapital, b + pStartCapital);
    doubleToReal48(p.credit, b + pCredit);
    doubleToReal48(p.savings, b + pSavings);
    doubleToReal48(p.savingsWithdrawn, b + pSavingsWithdrawn);
    b[pSavingsPeriodStart] = p.savingsPeriodStart;
    b[pFederalBondsPeriodStart] = p.federalBondsPeriodStart;
    b[pDepositPeriodStart] = p.depositPeriodStart;
    doubleToReal48(p.fixedDeposit, b + pFixedDeposit);
    doubleToReal48(p.depositWithdrawn, b + pDepositWithdrawn);
    putU16(b + pDollars, p.dollars);
    doubleToReal48(p.dollarBuyRate, b + pDollarBuyRate);
    putU16(b + pGoldOunces, p.goldOunces);
    doubleToReal48(p.goldBuyPrice, b + pGoldBuyPrice);
    doubleToReal48(p.federalBonds, b + pFederalBonds);
    doubleToReal48(p.federalBondsWithdrawn, b + pFederalBondsWithdrawn);
    doubleToReal48(p.fundBuyPrice, b + pFundBuyPrice);
    // The cast keeps the bit pattern of a negative count, and decodePlayer gets the sign back with
    // getI16. Dollars and gold ounces are read back unsigned instead.
    putU16(b + pFundUnits, static_cast<uint16_t>(p.fundUnits));
    putU16(b + pSecurities, static_cast<uint16_t>(p.securities));
    doubleToReal48(p.dividends, b + pDividends);
    b[pTestScore] = p.testScore;
    for (int j = 1; j <= shareCount; ++j) {
        // Holdings count from 1 in memory but from 0 in the file: share 1 lies at 101, share 2 at
        // 128. Element 0 is not stored.
        encodeHolding(p.holdings[j], b + pHoldings + (j - 1) * holdingEntrySize);
    }
    b[pOutOfPlay] = p.outOfPlay;
}

// Takes the numbers as they are stored, with no range check; holdings[0] keeps its default because
// the file has no entry for it.
PlayerRecord decodePlayer(const uint8_t* b) {
    PlayerRecord p;
    p.name = getText(b + pName, nameFieldSize);
    p.cash = real48ToDouble(b + pCash);
    p.startCapital = real48ToDouble(b + pStartCapital);
    p.credit = real48ToDouble(b + pCredit);
    p.savings = real48ToDouble(b + pSavings);
    p.savingsWithdrawn = real48ToDouble(b + pSavingsWithdrawn);
    p.savingsPeriodStart = b[pSavingsPeriodStart];
    p.federalBondsPeriodStart = b[pFederalBondsPeriodStart];
    p.depositPeriodStart = b[pDepositPeriodStart];
    p.fixedDeposit = real48ToDouble(b + pFixedDeposit);
    p.depositWithdrawn = real48ToDouble(b + pDepositWithdrawn);
    p.dollars = getU16(b + pDollars);
    p.dollarBuyRate = real48ToDouble(b + pDollarBuyRate);
    p.goldOunces = getU16(b + pGoldOunces);
    p.goldBuyPrice = real48ToDouble(b + pGoldBuyPrice);
    p.federalBonds = real48ToDouble(b + pFederalBonds);
    p.federalBondsWithdrawn = real48ToDouble(b + pFederalBondsWithdrawn);
    p.fundBuyPrice = real48ToDouble(b + pFundBuyPrice);
    p.fundUnits = getI16(b + pFundUnits);
    p.securities = getI16(b + pSecurities);
    p.dividends = real48ToDouble(b + pDividends);
    p.testScore = b[pTestScore];
    for (int j = 1; j <= shareCount; ++j) {
        p.holdings[j] = decodeHolding(b + pHoldings + (j - 1) * holdingEntrySize);
    }
    p.outOfPlay = b[pOutOfPlay];
    return p;
}

void encodeShare(const ShareRecord& s, uint8_t* b) {
    putText(b, shareNameFieldSize, s.shareName);
    // The price follows the length byte and the 26 characters, so it starts at 27 and the record
    // ends after 29 bytes.
    putU16(b + 27, static_cast<uint16_t>(s.price));
}

ShareRecord decodeShare(const uint8_t* b) {
    ShareRecord s;
    s.shareName = getText(b, shareNameFieldSize);
    s.price = getI16(b + 27);
    return s;
}

void encodeControl(const GameControl& c, uint8_t* b) {
    b[cPlayerCount] = c.playerCount;
    b[cRoundCount] = c.roundCount;
    b[cCurrentRound] = c.currentRound;
    b[cLastPlayer] = c.lastPlayer;
    doubleToReal48(c.goldPrice, b + cGoldPrice);
    doubleToReal48(c.dollarRate, b + cDollarRate);
    doubleToReal48(c.securitiesPrice, b + cSecuritiesPrice);
    doubleToReal48(c.fundBasketSum, b + cFundBasketSum);
    doubleToReal48(c.fundPrice, b + cFundPrice);
    doubleToReal48(c.indexSum, b + cIndexSum);
}

GameControl decodeControl(const uint8_t* b) {
    GameControl c;
    c.playerCount = b[cPlayerCount];
    c.roundCount = b[cRoundCount];
    c.currentRound = b[cCurrentRound];
    c.lastPlayer = b[cLastPlayer];
    c.goldPrice = real48ToDouble(b + cGoldPrice);
    c.dollarRate = real48ToDouble(b + cDollarRate);
    c.securitiesPrice = real48ToDouble(b + cSecuritiesPrice);
    c.fundBasketSum = real48ToDouble(b + cFundBasketSum);
    c.fundPrice = real48ToDouble(b + cFundPrice);
    c.indexSum = real48ToDouble(b + cIndexSum);
    return c;
}

GameControl currentControl() {
    const GameState& g = gameState;
    // The values are matched to the members of GameControl by position. Two swapped doubles would
    // still compile, so the order here must follow the declaration.
    return GameControl{g.playerCount, g.roundCount,      g.currentRound,  g.lastPlayer, g.goldPrice,
                       g.dollarRate,  g.securitiesPrice, g.fundBasketSum, g.fundPrice,  g.indexSum};
}

// Overwrites just these ten values; the rest of gameState stays as it was.
void applyControl(const GameControl& c) {
    GameState& g = gameState;
    g.playerCount = c.playerCount;
    g.roundCount = c.roundCount;
    g.currentRound = c.currentRound;
    g.lastPlayer = c.lastPlayer;
    g.goldPrice = c.goldPrice;
    g.dollarRate = c.dollarRate;
    g.securitiesPrice = c.securitiesPrice;
    g.fundBasketSum = c.fundBasketSum;
    g.fundPrice = c.fundPrice;
    g.indexSum = c.indexSum;
}

PlayerRecord newPlayerRecord(const std::string& name) {
    PlayerRecord p;  // the member defaults are the new-game values, cutLoss 1.0 included
    // Cut to what the file field holds, so the name in memory equals the one read back later.
    p.name = name.substr(0, nameFieldSize);
    p.outOfPlay = 1;
    return p;
}

// Entry 0 is a placeholder so that sector numbers start at 1. The ranges include both ends and
// cover shares 1 to 50 without gap or overlap.
const std::array<SectorEntry, sectorCount + 1> sectorTable = {
    SectorEntry{"", 0, 0},
    sector("Auto/Verkehr", 1, 7),
    sector("Banken", 8, 12),
    sector("Chemie", 13, 17),
    sector("Computer", 18, 21),
    sector("Handel", 22, 25),
    sector("Stahl", 26, 29),
    sector("Versicherungen", 30, 33),
    sector("Industrie/Sonstige", 34, 50),
};

// Share 12 gives 2 and share 13 gives 3. A number outside the ranges, such as 0 or 51, gives 0,
// which is the index of the placeholder entry.
int sectorOfShare(int share) {
    for (int s = 1; s <= sectorCount; ++s) {
        if (share >= sectorTable[s].firstShare && share <= sectorTable[s].lastShare) {
            return s;
        }
    }
    return 0;
}

// Share numbers as used by sectorTable, counted from 1, in rising order. A larger fundBasketSize
// without more numbers here would fill the end with zeros, which are no shares.
const std::array<uint8_t, fundBasketSize> fundBasket = {1,  2,  5,  8,  10, 11, 13, 14, 15, 22,
                                                        23, 27, 29, 30, 32, 34, 43, 46, 48, 50};

}  // namespace gamedata
