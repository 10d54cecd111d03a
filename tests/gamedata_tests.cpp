// Game records against hand-made bytes, and the game files on a temporary drive: creating,
// loading, saving, the tail rule, damaged files and the fatal error paths.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "tests/support/tempdrive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Hand-written 6-byte reals (byte 0 first).
const Bytes r0 = {0, 0, 0, 0, 0, 0};
// A real keeps its exponent in byte 0, biased by 129, and its mantissa in bytes 1 to 5, with the
// top bit of byte 5 as the sign and the leading 1 implied. Exponent 0x81 is thus 2^0.
const Bytes r1 = {0x81, 0, 0, 0, 0, 0};                   // 1.0
// 1.7 has no finite binary form, so these bytes are rounded and the decode tests compare it with
// EXPECT_NEAR; the other reals are exact.
const Bytes r1_7 = {0x81, 0x9A, 0x99, 0x99, 0x99, 0x59};  // 1.7
// Exponent 0x86 gives 2^5 = 32, and 0x48 gives 72/128 = 0.5625 after the implied 1: 32 * 1.5625 =
// 50. The next two reals have the same mantissa and differ in the exponent alone.
const Bytes r50 = {0x86, 0, 0, 0, 0, 0x48};               // 50.0
const Bytes r100 = {0x87, 0, 0, 0, 0, 0x48};              // 100.0
const Bytes r400 = {0x89, 0, 0, 0, 0, 0x48};              // 400.0
const Bytes r5230 = {0x8D, 0, 0, 0, 0x70, 0x23};          // 5230.0
const Bytes r14280 = {0x8E, 0, 0, 0, 0x20, 0x5F};         // 14280.0
const Bytes rMinus2_5 = {0x82, 0, 0, 0, 0, 0xA0};         // -2.5
const Bytes r1e6 = {0x94, 0, 0, 0, 0x24, 0x74};           // 1000000.0

// Overwrites part.size() bytes from `offset` without a bounds check. The buffer must already reach
// that far, since memcpy does not grow the vector.
void put(Bytes& b, size_t offset, const Bytes& part) {
    std::memcpy(b.data() + offset, part.data(), part.size());
}

// The control record of a new two-player game of ten rounds, byte by byte.
Bytes newControlBytes(uint8_t players, uint8_t rounds) {
    Bytes b = {players, rounds, 0, 0};
    // Four counter bytes and six reals make 4 + 6 * 6 = 40 bytes. The order is gold price, dollar
    // rate, securities price, fund basket sum, fund price, index sum.
    for (const Bytes* r : {&r400, &r1_7, &r100, &r5230, &r50, &r14280}) {
        b.insert(b.end(), r->begin(), r->end());
    }
    return b;
}

// A new player's record as the file holds it: name, zeros, every cutLoss 1.0, outOfPlay 1.
Bytes newPlayerBytes(const std::string& name) {
    // 101 bytes of name and personal fields, 50 holdings of 27 bytes and the closing outOfPlay
    // byte make 1452.
    Bytes b(1452, 0);
    // The name is a length byte and ten bytes of text. Nothing cuts it here, so a longer one would
    // run into the cash field at offset 11.
    b[0] = static_cast<uint8_t>(name.size());
    std::memcpy(b.data() + 1, name.data(), name.size());
    for (int j = 0; j < 50; ++j) {
        // cutLoss ends the 27-byte holding. Before it lie quantity (4), buyPrice (4), gainTotal
        // (6), lossTotal (6) and buyRound (1), which makes offset 21.
        put(b, 101 + j * 27 + 21, r1);
    }
    b[1451] = 1;
    return b;
}

// A player record with every field set to a different value, written by hand.
Bytes samplePlayerBytes() {
    Bytes b(1452, 0xEE);  // filler behind the name shows up if read
    b[0] = 5;
    std::memcpy(b.data() + 1, "M\x81ller", 6);  // "Müller" (CP437), length 5 cuts the "r"
    put(b, 11, r1e6);                           // cash
    put(b, 17, r50);                            // startCapital
    put(b, 23, r100);                           // credit
    put(b, 29, r400);                           // savings
    put(b, 35, r1_7);                           // savingsWithdrawn
    b[41] = 3;                                  // savingsPeriodStart
    b[42] = 4;                                  // federalBondsPeriodStart
    b[43] = 250;                                // depositPeriodStart
    put(b, 44, r5230);                          // fixedDeposit
    put(b, 50, r14280);                         // depositWithdrawn
    // Integers are stored low byte first. Values with the top bit set show the signedness of a
    // field: goldOunces reads 0xFFFF as 65535, while fundUnits reads 0xFFFE as -2.
    put(b, 56, {0x34, 0x12});                   // dollars 0x1234
    put(b, 58, r1_7);                           // dollarBuyRate
    put(b, 64, {0xFF, 0xFF});                   // goldOunces 65535
    put(b, 66, r400);                           // goldBuyPrice
    put(b, 72, r1);                             // federalBonds
    put(b, 78, rMinus2_5);                      // federalBondsWithdrawn
    put(b, 84, r50);                            // fundBuyPrice
    put(b, 90, {0xFE, 0xFF});                   // fundUnits -2
    put(b, 92, {0x00, 0x80});                   // securities -32768
    put(b, 94, r0);                             // dividends
    b[100] = 19;                                // testScore
    for (int j = 0; j < 50; ++j) {
        size_t o = 101 + j * 27;
        put(b, o, {static_cast<uint8_t>(j + 1), 0, 0, 0});  // quantity j+1
        put(b, o + 4, {0xFF, 0xFF, 0xFF, 0xFF});            // buyPrice -1
        put(b, o + 8, r100);
        put(b, o + 14, rMinus2_5);
        // buyRound runs from 100 to 149. This loop counts from 0 and the decoded array from 1,
        // which is why the decode test expects 99 + j.
        b[o + 20] = static_cast<uint8_t>(100 + j);
        put(b, o + 21, r1);
    }
    // Share 50: quantity 0x01020304, buyPrice 800.
    put(b, 101 + 49 * 27, {0x04, 0x03, 0x02, 0x01});
    // 0x0320 = 800. The distinct bytes of share 50 reveal a wrong byte order or a short read that
    // a quantity below 256 could hide.
    put(b, 101 + 49 * 27 + 4, {0x20, 0x03, 0x00, 0x00});
    b[1451] = 0;
    return b;
}

TEST(Records, PlayerDecodesFromHandMadeBytes) {
    Bytes b = samplePlayerBytes();
    PlayerRecord p = gamedata::decodePlayer(b.data());
    EXPECT_EQ(p.name, "M\x81lle");
    EXPECT_EQ(p.cash, 1000000.0);
    EXPECT_EQ(p.startCapital, 50.0);
    EXPECT_EQ(p.credit, 100.0);
    EXPECT_EQ(p.savings, 400.0);
    EXPECT_NEAR(p.savingsWithdrawn, 1.7, 1e-11);
    EXPECT_EQ(p.savingsPeriodStart, 3);
    EXPECT_EQ(p.federalBondsPeriodStart, 4);
    EXPECT_EQ(p.depositPeriodStart, 250);
    EXPECT_EQ(p.fixedDeposit, 5230.0);
    EXPECT_EQ(p.depositWithdrawn, 14280.0);
    EXPECT_EQ(p.dollars, 0x1234);
    EXPECT_NEAR(p.dollarBuyRate, 1.7, 1e-11);
    EXPECT_EQ(p.goldOunces, 65535);
    EXPECT_EQ(p.goldBuyPrice, 400.0);
    EXPECT_EQ(p.federalBonds, 1.0);
    EXPECT_EQ(p.federalBondsWithdrawn, -2.5);
    EXPECT_EQ(p.fundBuyPrice, 50.0);
    EXPECT_EQ(p.fundUnits, -2);
    EXPECT_EQ(p.securities, -32768);
    EXPECT_EQ(p.dividends, 0.0);
    EXPECT_EQ(p.testScore, 19);
    EXPECT_EQ(p.outOfPlay, 0);
    // Shares are numbered from 1, so holding 0 is not part of the record. Share 50 has values of
    // its own and is checked after the loop.
    for (int j = 1; j <= 49; ++j) {
        EXPECT_EQ(p.holdings[j].quantity, j);
        EXPECT_EQ(p.holdings[j].buyPrice, -1);
        EXPECT_EQ(p.holdings[j].gainTotal, 100.0);
        EXPECT_EQ(p.holdings[j].lossTotal, -2.5);
        EXPECT_EQ(p.holdings[j].buyRound, 99 + j);
        EXPECT_EQ(p.holdings[j].cutLoss, 1.0);
    }
    EXPECT_EQ(p.holdings[50].quantity, 0x01020304);
    EXPECT_EQ(p.holdings[50].buyPrice, 800);
}

TEST(Records, PlayerEncodesToTheSameBytes) {
    Bytes b = samplePlayerBytes();
    PlayerRecord p = gamedata::decodePlayer(b.data());
    // The 0x55 filling makes a byte that the encoder fails to write visible, since the comparison
    // covers the full record.
    Bytes out(1452, 0x55);
    gamedata::encodePlayer(p, out.data());
    // Behind the name the writer puts zeros; everything else is the hand-made record.
    Bytes expected = b;
    std::memset(expected.data() + 6, 0, 5);
    EXPECT_EQ(out, expected);
}

TEST(Records, NewPlayerRecordBytes) {
    Bytes out(1452, 0x55);
    gamedata::encodePlayer(gamedata::newPlayerRecord("Eva"), out.data());
    EXPECT_EQ(out, newPlayerBytes("Eva"));
    // Longer names are cut to the field.
    PlayerRecord p = gamedata::newPlayerRecord("Abcdefghijklm");
    EXPECT_EQ(p.name, "Abcdefghij");
}

TEST(Records, ShareBytes) {
    // "Rheinstahl" at price 245, filler behind the name.
    Bytes b(29, 0xCC);
    b[0] = 10;
    std::memcpy(b.data() + 1, "Rheinstahl", 10);
    b[27] = 0xF5;
    b[28] = 0x00;
    ShareRecord s = gamedata::decodeShare(b.data());
    EXPECT_EQ(s.shareName, "Rheinstahl");
    EXPECT_EQ(s.price, 245);
    Bytes out(29, 0x55);
    gamedata::encodeShare(s, out.data());
    Bytes expected = b;
    std::memset(expected.data() + 11, 0, 16);
    EXPECT_EQ(out, expected);
    // A negative price is a signed 16-bit value.
    b[27] = 0xFF;
    b[28] = 0xFF;
    EXPECT_EQ(gamedata::decodeShare(b.data()).price, -1);
}

TEST(Records, ControlBytes) {
    Bytes b = newControlBytes(3, 25);
    // Round 101 of 25 is accepted because decodeControl just unpacks the bytes; impossible player
    // counters are rejected later, in loadControl.
    b[2] = 101;
    b[3] = 2;
    ASSERT_EQ(b.size(), 40u);
    GameControl c = gamedata::decodeControl(b.data());
    EXPECT_EQ(c.playerCount, 3);
    EXPECT_EQ(c.roundCount, 25);
    EXPECT_EQ(c.currentRound, 101);
    EXPECT_EQ(c.lastPlayer, 2);
    EXPECT_EQ(c.goldPrice, 400.0);
    EXPECT_NEAR(c.dollarRate, 1.7, 1e-11);
    EXPECT_EQ(c.securitiesPrice, 100.0);
    EXPECT_EQ(c.fundBasketSum, 5230.0);
    EXPECT_EQ(c.fundPrice, 50.0);
    EXPECT_EQ(c.indexSum, 14280.0);
    Bytes out(40, 0x55);
    gamedata::encodeControl(c, out.data());
    // 1.7 was rounded when it was stored, yet encoding gives the same six bytes: a value does not
    // drift when a game is loaded and saved again.
    EXPECT_EQ(out, b);
}

TEST(Records, LengthBytesAboveTheFieldAreClamped) {
    Bytes player = newPlayerBytes("");
    // The stored length is beyond the ten-byte field. Without the clamp the decoder would take the
    // cash bytes and more into the name.
    player[0] = 200;
    std::memcpy(player.data() + 1, "ABCDEFGHIJ", 10);
    EXPECT_EQ(gamedata::decodePlayer(player.data()).name, "ABCDEFGHIJ");
    Bytes share(29, 'x');
    share[0] = 255;
    EXPECT_EQ(gamedata::decodeShare(share.data()).shareName, std::string(26, 'x'));
    // Writing a name that is too long keeps the field's size.
    ShareRecord s{std::string(40, 'y'), 7};
    Bytes out(29, 0);
    gamedata::encodeShare(s, out.data());
    EXPECT_EQ(out[0], 26);
    EXPECT_EQ(out[27], 7);
}

TEST(Tables, SectorsAndFundBasket) {
    EXPECT_EQ(gamedata::sectorTable[1].name, "Auto/Verkehr      ");
    EXPECT_EQ(gamedata::sectorTable[8].name, "Industrie/Sonstige");
    for (int s = 1; s <= 8; ++s) {
        EXPECT_EQ(gamedata::sectorTable[s].name.size(), 18u);
    }
    // The sectors cover 1..50 without gaps, in order.
    int next = 1;
    for (int s = 1; s <= 8; ++s) {
        // A sector must start right after the one before; a gap or an overlap makes firstShare
        // differ from `next`. Ending at 51 shows that share 50 is the last one covered.
        EXPECT_EQ(gamedata::sectorTable[s].firstShare, next);
        next = gamedata::sectorTable[s].lastShare + 1;
    }
    EXPECT_EQ(next, 51);
    EXPECT_EQ(gamedata::sectorOfShare(7), 1);
    EXPECT_EQ(gamedata::sectorOfShare(8), 2);
    EXPECT_EQ(gamedata::sectorOfShare(33), 7);
    EXPECT_EQ(gamedata::sectorOfShare(50), 8);
    EXPECT_EQ(gamedata::sectorOfShare(0), 0);
    EXPECT_EQ(gamedata::sectorOfShare(51), 0);
    const std::array<uint8_t, 20> basket = {1,  2,  5,  8,  10, 11, 13, 14, 15, 22,
                                            23, 27, 29, 30, 32, 34, 43, 46, 48, 50};
    EXPECT_EQ(gamedata::fundBasket, basket);
}

// ---- Files ----

class GameFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // gameState is a global that the tests share with the code they call, so it is put aside
        // here and given back in TearDown. The program drive must match the letter of `drive`, or
        // the game files would be looked for elsewhere.
        saved = gameState;
        gameState = GameState{};
        gameState.programDrive = "C:";
    }
    void TearDown() override {
        // Write protection and the free-space limit are not members of the fixture and would
        // otherwise carry over into the next test.
        dosfs::resetFaults();
        gameState = saved;
    }
    // Runs `body` in a child and expects it to end through the exit handler with `message`.
    template <typename F>
    void expectFatal(F body, const char* message) {
        EXPECT_EXIT(
            {
                dup2(2, 1);  // the handler's last line goes to stdout
                body();
                std::exit(99);  // did not end
            },
            ::testing::ExitedWithCode(0), message);
    }

    tempdrive::TempDrive drive{'C'};
    GameState saved;
};

// Builds a share record without the encoder, so that the files are checked independently of it.
// The name may have at most 26 characters, as nothing cuts it here.
Bytes shareBytes(const std::string& name, int16_t price) {
    Bytes b(29, 0);
    b[0] = static_cast<uint8_t>(name.size());
    std::memcpy(b.data() + 1, name.data(), name.size());
    b[27] = static_cast<uint8_t>(price & 0xFF);
    b[28] = static_cast<uint8_t>((price >> 8) & 0xFF);
    return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

TEST_F(GameFiles, NewGameFilesHoldTheNewRecords) {
    gameState.playerCount = 2;
    gameState.roundCount = 10;
    gameState.players[1].name = "Anna";
    gameState.players[1].cash = 123.0;  // whatever was in memory is not kept
    gameState.players[2].name = "Bernd";
    // Creating the files also puts the start values into gameState, as the cash and price checks
    // below show; names and counts are taken from it.
    gamedata::createControlFile();
    gamedata::createPlayerFile();
    EXPECT_EQ(drive.readBytes("STEUERNG.DAT"), newControlBytes(2, 10));
    EXPECT_EQ(drive.readBytes("SPIELER.DAT"),
              concat({newPlayerBytes("Anna"), newPlayerBytes("Bernd")}));
    EXPECT_EQ(gameState.players[1].cash, 0.0);
    EXPECT_EQ(gameState.goldPrice, 400.0);
    EXPECT_EQ(gameState.indexSum, 14280.0);

    // And they read back as a new game.
    gameState = GameState{};
    gameState.programDrive = "C:";
    ASSERT_EQ(gamedata::loadControl(), 0);
    EXPECT_EQ(gameState.playerCount, 2);
    EXPECT_EQ(gameState.roundCount, 10);
    EXPECT_EQ(gameState.currentRound, 0);
    EXPECT_NEAR(gameState.dollarRate, 1.7, 1e-11);
    gamedata::loadPlayers();
    EXPECT_EQ(gameState.players[2].name, "Bernd");
    EXPECT_EQ(gameState.players[2].cash, 0.0);
    EXPECT_EQ(gameState.players[2].outOfPlay, 1);
    for (int j = 1; j <= 50; ++j) {
        EXPECT_EQ(gameState.players[2].holdings[j].cutLoss, 1.0);
    }
}

TEST_F(GameFiles, SavingKeepsALongerTailOfThePlayerFile) {
    // Three old records and a few odd bytes; the game has two players now.
    Bytes old = concat({Bytes(3 * 1452, 0xAA), {1, 2, 3}});
    drive.writeBytes("SPIELER.DAT", old);
    gameState.playerCount = 2;
    gameState.players[1] = gamedata::newPlayerRecord("Anna");
    gameState.players[2] = gamedata::newPlayerRecord("Bernd");
    gameState.players[2].outOfPlay = 0;
    ASSERT_EQ(gamedata::savePlayers(), 0);
    Bytes now = drive.readBytes("SPIELER.DAT");
    ASSERT_EQ(now.size(), old.size());
    Bytes second = newPlayerBytes("Bernd");
    second[1451] = 0;
    EXPECT_TRUE(std::equal(now.begin(), now.begin() + 2 * 1452,
                           concat({newPlayerBytes("Anna"), second}).begin()));
    EXPECT_TRUE(std::equal(now.begin() + 2 * 1452, now.end(), old.begin() + 2 * 1452));
}

TEST_F(GameFiles, SaveControlOverwritesTheRecord) {
    drive.writeBytes("steuerng.dat", Bytes(40, 0xFF));  // lower-case host name: same file
    gameState.playerCount = 3;
    gameState.roundCount = 25;
    gameState.currentRound = 101;
    gameState.lastPlayer = 2;
    gameState.goldPrice = 400.0;
    gameState.dollarRate = 1.7;
    gameState.securitiesPrice = 100.0;
    gameState.fundBasketSum = 5230.0;
    gameState.fundPrice = 50.0;
    gameState.indexSum = 14280.0;
    ASSERT_EQ(gamedata::saveControl(), 0);
    Bytes expected = newControlBytes(3, 25);
    expected[2] = 101;
    expected[3] = 2;
    EXPECT_EQ(drive.readBytes("steuerng.dat"), expected);
}

using GameFilesDeath = GameFiles;

TEST_F(GameFiles, OpensThatReportChangeNothing) {
    // Missing files: loadControl, savePlayers and saveControl report and leave all as it was.
    gameState.playerCount = 2;
    gameState.currentRound = 7;
    EXPECT_EQ(gamedata::loadControl(), dosfs::ioFileNotFound);
    EXPECT_EQ(gameState.currentRound, 7);
    // Saving players or control does not create a missing file; that is left to createPlayerFile
    // and createControlFile. The error code comes back to the caller instead of ending the
    // program.
    EXPECT_EQ(gamedata::savePlayers(), dosfs::ioFileNotFound);
    EXPECT_EQ(gamedata::saveControl(), dosfs::ioFileNotFound);
    EXPECT_FALSE(drive.hostExists("SPIELER.DAT"));
    EXPECT_FALSE(drive.hostExists("STEUERNG.DAT"));
}

TEST_F(GameFilesDeath, SavesOnAWriteProtectedDiskAreFatalAndChangeNothing) {
    // As on a PC: the first write to the protected disk fails, and nothing is written.
    drive.writeBytes("SPIELER.DAT", Bytes(2 * 1452, 0xAA));
    drive.writeBytes("STEUERNG.DAT", Bytes(40, 0xBB));
    dosfs::setWriteProtected('C', true);
    gameState.playerCount = 2;
    expectFatal([] { gamedata::savePlayers(); }, "Diskette/Festplatte schreibgesch");
    expectFatal([] { gamedata::saveControl(); }, "Diskette/Festplatte schreibgesch");
    EXPECT_EQ(drive.readBytes("SPIELER.DAT"), Bytes(2 * 1452, 0xAA));
    EXPECT_EQ(drive.readBytes("STEUERNG.DAT"), Bytes(40, 0xBB));
}

TEST_F(GameFiles, StartSharesFillOnlyTheRecordsPresent) {
    drive.writeBytes("AKTIERUN.DAT", concat({shareBytes("Alpha", 120), shareBytes("Beta", 80)}));
    for (int k = 1; k <= 50; ++k) {
        gameState.shares[k] = ShareRecord{"old", static_cast<int16_t>(k)};
    }
    // Loading stops quietly at the end of the file: two records fill slots 1 and 2, and slots 3 to
    // 50 keep what they held.
    gamedata::loadStartShares();
    EXPECT_EQ(gameState.shares[1].shareName, "Alpha");
    EXPECT_EQ(gameState.shares[2].price, 80);
    EXPECT_EQ(gameState.shares[3].shareName, "old");
    EXPECT_EQ(gameState.shares[50].price, 50);
    // A save always writes 50 records.
    gamedata::saveShares();
    Bytes saved = drive.readBytes("AKTIEN-1.DAT");
    ASSERT_EQ(saved.size(), 50u * 29);
    EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + 29, shareBytes("Alpha", 120).begin()));
    EXPECT_TRUE(std::equal(saved.end() - 29, saved.end(), shareBytes("old", 50).begin()));
}

TEST_F(GameFiles, LoadSharesTakesAtMostFiftyAndFillsTheHistory) {
    Bytes file;
    for (int k = 1; k <= 52; ++k) {
        // Two records more than there are slots. Share k costs 100 + k, so the price tells which
        // record was read.
        file = concat({file, shareBytes("S" + std::to_string(k), static_cast<int16_t>(100 + k))});
    }
    drive.writeBytes("AKTIEN-1.DAT", file);
    gamedata::loadShares();
    EXPECT_EQ(gameState.shares[50].shareName, "S50");
    for (int k = 1; k <= 50; ++k) {
        // Loading also puts the price into column 1 of the history: 101 for share 1 up to 150 for
        // share 50.
        EXPECT_EQ(gameState.priceHistory[k][1], 100 + k);
    }
}

TEST_F(GameFiles, SaveGameWritesAllThree) {
    // The player and control files are made beforehand, as their save calls report a missing file;
    // the shares file comes into being with the save.
    drive.writeBytes("SPIELER.DAT", Bytes(1452, 0));
    drive.writeBytes("STEUERNG.DAT", Bytes(40, 0));
    gameState.playerCount = 1;
    gameState.roundCount = 5;
    gameState.players[1] = gamedata::newPlayerRecord("Solo");
    gameState.players[1].cash = 1000000.0;
    gameState.shares[1] = ShareRecord{"Alpha", 120};
    gamedata::saveGame();
    Bytes p = drive.readBytes("SPIELER.DAT");
    ASSERT_EQ(p.size(), 1452u);
    EXPECT_EQ(Bytes(p.begin() + 11, p.begin() + 17), r1e6);
    EXPECT_EQ(drive.readBytes("STEUERNG.DAT")[1], 5);
    EXPECT_EQ(drive.readBytes("AKTIEN-1.DAT").size(), 50u * 29);
}

// A save that a killed program left between its renames is finished by the next load, so the
// three files come from one save; scratch files without the save's mark are no save at all.
TEST_F(GameFiles, LoadingFinishesASaveCutOffBetweenItsRenames) {
    // The new save: one player, round 7.
    gameState.playerCount = 1;
    gameState.roundCount = 9;
    gameState.players[1] = gamedata::newPlayerRecord("Neu");
    drive.writeBytes("SPIELER.DAT", Bytes(1452, 0));
    drive.writeBytes("STEUERNG.DAT", Bytes(40, 0));
    // The first save holds round 0, the one below round 7. The files of the second serve as real
    // contents for the scratch files.
    gamedata::saveGame();
    gameState.currentRound = 7;
    gamedata::saveGame();
    const Bytes newPlayers = drive.readBytes("SPIELER.DAT");
    const Bytes newControl = drive.readBytes("STEUERNG.DAT");
    const Bytes newShares = drive.readBytes("AKTIEN-1.DAT");
    const Bytes oldControl = Bytes(newControl.size(), 0);
    for (bool marked : {true, false}) {
        // The players are in place already; control and shares are still scratch files.
        drive.writeBytes("SPIELER.DAT", newPlayers);
        drive.writeBytes("STEUERNG.DAT", oldControl);
        // There is no scratch file for the players, because that rename is already done; finishing
        // must cope with one that is absent.
        drive.writeBytes("STEUERNG.$$$", newControl);
        drive.writeBytes("AKTIEN-1.$$$", newShares);
        drive.writeBytes("AKTIEN-1.DAT", Bytes(50 * 29, 1));
        if (marked) {
            // The mark is an empty file: its existence counts, not its content.
            drive.writeBytes("SICHERN.$$$", {});
        }
        gamedata::finishInterruptedSave();
        if (marked) {
            EXPECT_EQ(drive.readBytes("STEUERNG.DAT"), newControl);
            EXPECT_EQ(drive.readBytes("AKTIEN-1.DAT"), newShares);
            // Finishing also removes the scratch files and the mark, so that a later load finds
            // nothing left to finish.
            EXPECT_EQ(drive.list(),
                      (std::vector<std::string>{"AKTIEN-1.DAT", "SPIELER.DAT", "STEUERNG.DAT"}));
        } else {
            EXPECT_EQ(drive.readBytes("STEUERNG.DAT"), oldControl) << "no mark, no save";
            EXPECT_EQ(drive.readBytes("AKTIEN-1.DAT"), Bytes(50 * 29, 1));
        }
    }
}

TEST_F(GameFiles, DamagedLengthBytesAreClampedOnLoad) {
    Bytes bad = shareBytes("", 99);
    bad[0] = 200;
    std::memset(bad.data() + 1, 'Z', 26);
    drive.writeBytes("AKTIEN-1.DAT", bad);
    gamedata::loadShares();
    EXPECT_EQ(gameState.shares[1].shareName, std::string(26, 'Z'));
    EXPECT_EQ(gameState.shares[1].price, 99);
}

TEST_F(GameFilesDeath, ShortControlFileIsFatal) {
    // One byte less than the record. A missing control file is reported to the caller, but a cut
    // one ends the program.
    drive.writeBytes("STEUERNG.DAT", Bytes(39, 0));
    expectFatal([] { gamedata::loadControl(); }, "Unbekannte Fehlernummer");
}

TEST_F(GameFilesDeath, ControlWithImpossibleCountersIsFatal) {
    // Players, rounds, current round, last player: none, five players, a last player beyond them.
    const Bytes damaged[] = {newControlBytes(5, 10), newControlBytes(0, 10), [] {
                                 Bytes c = newControlBytes(2, 10);
                                 // Byte 3 is the last player, and 3 does not fit a game of two.
                                 c[3] = 3;
                                 return c;
                             }()};
    for (const Bytes& c : damaged) {
        drive.writeBytes("STEUERNG.DAT", c);
        expectFatal([] { gamedata::loadControl(); }, "Unbekannte Fehlernummer");
    }
}

TEST_F(GameFilesDeath, PlayerFileWithFewerRecordsIsFatal) {
    // One full record and 1000 of the 1452 bytes of the next, where two players need 2904 bytes.
    drive.writeBytes("SPIELER.DAT", concat({newPlayerBytes("A"), Bytes(1000, 0)}));
    gameState.playerCount = 2;
    expectFatal([] { gamedata::loadPlayers(); }, "Unbekannte Fehlernummer");
}

TEST_F(GameFilesDeath, MissingPlayerFileIsFatal) {
    gameState.playerCount = 1;
    expectFatal([] { gamedata::loadPlayers(); }, "Unbekannte Fehlernummer");
}

TEST_F(GameFilesDeath, ShareRecordCutShortIsFatal) {
    // Fewer than 50 records are accepted, but the file must end at a record boundary: 29 + 10
    // bytes leave a piece of a second record.
    drive.writeBytes("AKTIEN-1.DAT", concat({shareBytes("A", 1), Bytes(10, 0)}));
    expectFatal([] { gamedata::loadShares(); }, "Unbekannte Fehlernummer");
}

TEST_F(GameFilesDeath, MissingStartSharesAreFatal) {
    expectFatal([] { gamedata::loadStartShares(); }, "Unbekannte Fehlernummer");
}

TEST_F(GameFilesDeath, WriteProtectedNewGameIsFatal) {
    dosfs::setWriteProtected('C', true);
    gameState.playerCount = 1;
    expectFatal([] { gamedata::createControlFile(); }, "Diskette/Festplatte schreibgesch");
    expectFatal([] { gamedata::createPlayerFile(); }, "Diskette/Festplatte schreibgesch");
    expectFatal([] { gamedata::saveShares(); }, "Diskette/Festplatte schreibgesch");
}

TEST_F(GameFilesDeath, SaveGameOnAWriteProtectedDiskIsFatal) {
    drive.writeBytes("SPIELER.DAT", Bytes(1452, 0xAA));
    drive.writeBytes("STEUERNG.DAT", Bytes(40, 0xBB));
    dosfs::setWriteProtected('C', true);
    gameState.playerCount = 1;
    expectFatal([] { gamedata::saveGame(); }, "Diskette/Festplatte schreibgesch");
    EXPECT_EQ(drive.readBytes("SPIELER.DAT"), Bytes(1452, 0xAA));
}

TEST_F(GameFilesDeath, FullDiskIsFatal) {
    // 1000 bytes do not hold one player record of 1452. Further down, 290 bytes are room for ten
    // share records where 50 * 29 = 1450 are needed.
    dosfs::setFreeBytes('C', 1000);
    gameState.playerCount = 1;
    // The `.*` stands in for the umlaut, so the pattern holds whatever its encoding.
    expectFatal([] { gamedata::createPlayerFile(); }, "Nicht gen.*gend Platz");
    dosfs::setFreeBytes('C', 29 * 10);
    expectFatal([] { gamedata::saveShares(); }, "Nicht gen.*gend Platz");
}

TEST_F(GameFilesDeath, FullDiskWhileSavingPlayersIsFatal) {
    // Growing an existing file needs room: a third player does not fit.
    drive.writeBytes("SPIELER.DAT", Bytes(2 * 1452, 0));
    dosfs::setFreeBytes('C', 100);
    gameState.playerCount = 3;
    expectFatal([] { gamedata::savePlayers(); }, "Nicht gen.*gend Platz");
    // The saved game is still the one before: no record cut short, no scratch file.
    EXPECT_EQ(drive.readBytes("SPIELER.DAT"), Bytes(2 * 1452, 0));
    EXPECT_EQ(drive.list(), std::vector<std::string>{"SPIELER.DAT"});
}

TEST_F(GameFilesDeath, FullDiskWhileSavingSharesKeepsTheLastSave) {
    Bytes before = concat({shareBytes("ALT", 120), shareBytes("ALT2", 80)});
    drive.writeBytes("AKTIEN-1.DAT", before);
    dosfs::setFreeBytes('C', 29 * 10);
    expectFatal([] { gamedata::saveShares(); }, "Nicht gen.*gend Platz");
    EXPECT_EQ(drive.readBytes("AKTIEN-1.DAT"), before);
    EXPECT_EQ(drive.list(), std::vector<std::string>{"AKTIEN-1.DAT"});
}

}  // namespace
