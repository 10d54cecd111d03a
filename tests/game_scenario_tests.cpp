// Whole games in the real program, headless, in both layouts: turns and their keys, the quit
// and its resumption, the normal end, closing the window, checked by the text log and the files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

using scenario::gameDrive;
using scenario::GameSetup;
using scenario::onDrive;

struct SavedGame {
    GameControl control;
    std::vector<PlayerRecord> players;
};

SavedGame savedGame(const std::string& dir) {
    SavedGame saved;
    onDrive(dir, [&] {
        EXPECT_EQ(gamedata::loadControl(), dosfs::ioOk);
        gamedata::loadPlayers();
        saved.control = gamedata::currentControl();
        for (int i = 1; i <= gameState.playerCount; ++i) {
            saved.players.push_back(gameState.players[i]);
        }
    });
    return saved;
}

// Main menu key "1", then "J" to the resume question.
const char* const kResume = "\"1\" \"J\"\n";
// Done with one news item: F9, then Returns for any boards its effects bring up (the turn key
// wait ignores them).
const char* const kNext = "F9 Enter Enter Enter Enter\n";

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

// The name under each news item, in order: one entry per news item shown.
std::vector<std::string> newsNames(const scenario::Result& r) {
    std::vector<std::string> names;
    for (const std::string& line : scenario::grepLines(r.textlog, " x=6 y=191 ")) {
        size_t open = line.find('|');
        size_t close = line.rfind('|');
        if (open != std::string::npos && close > open) {
            names.push_back(line.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

// Groups the news items into turns: a turn is a run of one or two items of the same player.
// Only valid for games whose turns alternate between different players.
std::vector<std::pair<std::string, int>> turnsOf(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, int>> turns;
    for (const std::string& n : names) {
        if (!turns.empty() && turns.back().first == n && turns.back().second == 1) {
            turns.back().second = 2;
        } else {
            turns.push_back({n, 1});
        }
    }
    return turns;
}

// One text of the text log's graphics lines.
struct Drawn {
    unsigned ms;
    int x, y;
    std::string text;
};

std::vector<Drawn> drawnTexts(const scenario::Result& r) {
    std::vector<Drawn> out;
    for (const std::string& line : scenario::grepLines(r.textlog, " gfx ")) {
        Drawn d{};
        if (std::sscanf(line.c_str(), "%u gfx page=%*d x=%d y=%d", &d.ms, &d.x, &d.y) != 3) {
            continue;
        }
        size_t open = line.find('|');
        size_t close = line.rfind('|');
        if (open != std::string::npos && close > open) {
            d.text = line.substr(open + 1, close - open - 1);
            out.push_back(d);
        }
    }
    return out;
}

// Number of characters of a UTF-8 text.
size_t characters(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

// The characters each news item wrote, one entry per news item up to the last name drawn, and
// one more for what came after it (a crash item shows no name). The news media write their
// texts a character at a time; the second stroke of a bold CGA character is left out.
std::vector<std::string> newsTexts(const scenario::Result& r) {
    std::vector<std::string> items(1);
    const Drawn* last = nullptr;
    for (const Drawn& d : drawnTexts(r)) {
        if (d.x == 6 && d.y == 191) {
            items.emplace_back();
            last = nullptr;
            continue;
        }
        if (characters(d.text) != 1) {
            continue;
        }
        if (last != nullptr && d.x == last->x + 1 && d.y == last->y && d.text == last->text) {
            continue;
        }
        items.back() += d.text;
        last = &d;
    }
    return items;
}

struct Message {
    int medium = 0;
    std::string visible;  // UTF-8: the characters it shows, without line ends and marks
};

// The 131 messages of MELDUNG.DAT and MELDUNG.TXT on the drive folder, by number.
std::vector<Message> messagesOf(const std::string& dir) {
    auto bytes = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string index = bytes(fs::path(dir) / "MELDUNG.DAT");
    const std::string text = bytes(fs::path(dir) / "MELDUNG.TXT");
    std::vector<Message> messages(132);
    for (int k = 1; k <= 131 && 139u * (k + 1) <= index.size(); ++k) {
        const auto* rec = reinterpret_cast<const uint8_t*>(index.data()) + 139 * k;
        size_t start = rec[0] | rec[1] << 8;
        size_t length = rec[2] | rec[3] << 8;
        messages[k].medium = rec[4];
        std::string shown;
        for (size_t i = start; i <= start + length && i < text.size(); ++i) {
            char c = text[i];
            if (c != '\r' && c != '\n' && c != '*') {
                shown += c;
            }
        }
        messages[k].visible = cp437::toUtf8(shown);
    }
    return messages;
}

// The number of the message whose text a news item wrote, 0 if none.
int messageShown(const std::vector<Message>& messages, const std::string& written) {
    if (written.empty()) {
        return 0;
    }
    for (int k = 1; k < static_cast<int>(messages.size()); ++k) {
        if (messages[k].visible == written) {
            return k;
        }
    }
    return 0;
}

bool drawn(const scenario::Result& r, int x, int y, int colour, const std::string& text) {
    std::string needle = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                         " colour=" + std::to_string(colour) + " font=0 |" + text + "|";
    return !scenario::grepLines(r.textlog, needle).empty();
}

int count(const scenario::Result& r, const std::string& text) {
    return static_cast<int>(scenario::grepLines(r.textlog, "|" + text + "|").size());
}

// The news items of a game of Anna and Bernd make `count` turns, Anna's first, in turn.
void expectTurnsInOrder(const scenario::Result& r, size_t count) {
    auto turns = turnsOf(newsNames(r));
    ASSERT_EQ(turns.size(), count) << r.textlog;
    for (size_t t = 0; t < turns.size(); ++t) {
        EXPECT_EQ(turns[t].first, t % 2 == 0 ? "Anna" : "Bernd") << "turn " << t;
    }
}

struct Layout {
    const char* card;
    int colour;  // of the strip texts
};
const Layout kLayouts[] = {{"VGA", 4}, {"CGA", 1}};

class Game : public ::testing::TestWithParam<Layout> {
  protected:
    scenario::Result play(const std::string& dir, const std::string& keys) {
        return scenario::runGame(dir, {"--seed", "7", "HD", "C", GetParam().card}, keys);
    }
};

const GameSetup kTwoPlayers = {{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 3};

// A new two-player game of 3 rounds: rounds 0 to 3, two turns each, one or two news items per
// turn, then the normal end: saved with round 101, and back in the main menu.
TEST_P(Game, TwoPlayersPlayEveryRoundToTheNormalEnd) {
    std::string dir = gameDrive(kTwoPlayers);
    scenario::Result r = play(dir, kResume + repeat(kNext, 20) + "Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    expectTurnsInOrder(r, 8);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.currentRound, 101);
    EXPECT_EQ(saved.control.lastPlayer, 0) << "only a quit moves lastPlayer";
    EXPECT_EQ(r.err.find("Bilddatei fehlt"), std::string::npos) << r.err;
    // Every news item ended with F9: the scrolled strip (CGA: the blue one) and its text (the
    // boards of split or cut shares bring their own).
    EXPECT_GE(count(r, "bitte warten..."), static_cast<int>(newsNames(r).size()));
    EXPECT_TRUE(drawn(r, 260, 15, GetParam().colour, "bitte warten...")) << r.textlog;
    // The end picture's 6 seconds, then the depot board with both players' columns.
    unsigned lastName = 0, board = 0;
    for (const Drawn& d : drawnTexts(r)) {
        if (d.x == 6 && d.y == 191) {
            lastName = d.ms;
        }
        if (d.x == 220 && d.y == 35 && d.text == " Anna") {
            board = d.ms;
        }
    }
    EXPECT_GE(board, lastName + 6000) << r.textlog;
    EXPECT_TRUE(drawn(r, 315, 35, GetParam().colour == 4 ? 14 : 0, " Bernd"));
}

// Esc asks; "N" goes on as F9 would; "J" saves with lastPlayer at the player who quit.
TEST_P(Game, EscAsksAndNGoesOnAsF9) {
    std::string dir = gameDrive(kTwoPlayers);
    scenario::Result r =
        play(dir, kResume + std::string("Esc \"x\" \"n\" Enter Enter Enter ") + "Esc \"j\" Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const int c = GetParam().colour;
    EXPECT_EQ(count(r, "Wollen Sie das Spiel wirklich beenden? (J/N)"), 2);
    EXPECT_TRUE(drawn(r, 144, 15, c, "Wollen Sie das Spiel wirklich beenden? (J/N)"));
    EXPECT_EQ(count(r, "bitte warten..."), 1) << "after N";
    auto names = newsNames(r);
    ASSERT_EQ(names.size(), 2u);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.lastPlayer, names[1] == "Anna" ? 1 : 2);
    EXPECT_EQ(saved.control.currentRound, 0);
}

// F10 goes to the trading screen with its two lines, applies the news afterwards and ends the
// turn even when a second news item was due.
TEST_P(Game, F10EndsTheTurnAfterTheTradingScreen) {
    std::string dir = gameDrive({kTwoPlayers.players, 10});
    scenario::Result r =
        play(dir, kResume + repeat("F10 Esc Enter Enter Enter\n", 8) + "Esc \"J\" Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const int c = GetParam().colour;
    EXPECT_TRUE(drawn(r, 224, 24, c, "Kurstafel wird aufgebaut")) << r.textlog;
    auto names = newsNames(r);
    ASSERT_EQ(names.size(), 9u);
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], i % 2 == 0 ? "Anna" : "Bernd") << "one news item per turn";
    }
    EXPECT_EQ(count(r, "Kurstafel wird aufgebaut"), 8);
    EXPECT_GE(count(r, "bitte warten..."), 16) << "before and after the trading screen";
}

// Quitting with "J" during a turn's second news item saves the game with that player as
// lastPlayer; resuming it goes on with the next player.
TEST_P(Game, QuitDuringASecondNewsItemResumesWithTheNextPlayer) {
    // A first run shows which news item is the first second one with this seed.
    std::string probe = gameDrive(kTwoPlayers);
    auto names = newsNames(play(probe, kResume + repeat(kNext, 20) + "Esc"));
    size_t k = 1;
    while (k < names.size() && names[k] != names[k - 1]) {
        ++k;
    }
    ASSERT_LT(k, names.size()) << "no turn with two news items";
    const int turnsBefore = static_cast<int>(turnsOf({names.begin(), names.begin() + k}).size());

    std::string dir = gameDrive(kTwoPlayers);
    scenario::Result quit =
        play(dir, kResume + repeat(kNext, static_cast<int>(k)) + "Esc \"J\" Esc");
    ASSERT_EQ(quit.exitCode, 0) << quit.err;
    ASSERT_EQ(newsNames(quit).size(), k + 1);
    SavedGame saved = savedGame(dir);
    const int quitter = names[k] == "Anna" ? 1 : 2;
    EXPECT_EQ(saved.control.lastPlayer, quitter);
    EXPECT_EQ(saved.control.currentRound, (turnsBefore - 1) / 2);

    scenario::Result resumed = play(dir, std::string(kResume) + kNext + "Esc \"J\" Esc");
    auto after = newsNames(resumed);
    ASSERT_FALSE(after.empty()) << resumed.textlog;
    EXPECT_EQ(after[0], quitter == 1 ? "Bernd" : "Anna");
}

// Closing the window during a game saves it as quitting with "J" does.
TEST_P(Game, ClosingTheWindowDuringAGameSavesIt) {
    std::string dir = gameDrive(kTwoPlayers);
    scenario::Result r = play(dir, kResume + repeat(kNext, 3) + "close");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto names = newsNames(r);
    ASSERT_GE(names.size(), 4u);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.lastPlayer, names.back() == "Anna" ? 1 : 2);
}

// Outside a game closing the window just ends the program: the saved game stays as it was.
TEST_P(Game, ClosingTheWindowInTheMainMenuLeavesTheFiles) {
    std::string dir = gameDrive({{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 3, 2, 1});
    const auto before = fs::last_write_time(fs::path(dir) / "STEUERNG.DAT");
    scenario::Result r = play(dir, "close");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(fs::last_write_time(fs::path(dir) / "STEUERNG.DAT"), before);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.currentRound, 2);
    EXPECT_EQ(saved.control.lastPlayer, 1);
}

// A player down to 400 DM is eliminated by the vulture at the first turn and skipped from then
// on: no news, no keys, yet the rounds go on; one below half the starting capital is warned at
// each of her turns and keeps playing.
TEST_P(Game, TheVultureEliminatesAndWarnsAndTheOutPlayerIsSkipped) {
    std::string dir = gameDrive(
        {{{"Anna", 20000.0}, {"Bernd", 400.0}, {"Clara", 20000.0}, {"Dora", 20000.0}}, 2});
    onDrive(dir, [] {
        gamedata::loadControl();
        gamedata::loadPlayers();
        // A fifth of her starting capital: under half of it even after the largest cash gain
        // a news item brings (5.000 DM), whichever items the draw gives her.
        gameState.players[4].cash = 4000.0;
        ASSERT_EQ(gamedata::savePlayers(), dosfs::ioOk);
    });
    scenario::Result r = play(dir, kResume + repeat(kNext, 30) + "Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r, " Sie sind Pleite Bernd,"), 1);
    EXPECT_TRUE(drawn(r, 10, 170, GetParam().colour == 4 ? 8 : 0,
                      " Es tut mir leid, Sie sind ausgeschieden !!"));
    std::vector<std::string> turns;
    for (const auto& t : turnsOf(newsNames(r))) {
        turns.push_back(t.first);
    }
    const std::vector<std::string> order = {"Anna", "Clara", "Dora",  "Anna", "Clara",
                                            "Dora", "Anna",  "Clara", "Dora"};
    EXPECT_EQ(turns, order) << "rounds 0 to 2 without Bernd";
    EXPECT_EQ(count(r, " Oh, Dora,"), 3) << "at each of her turns";
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.currentRound, 101);
    EXPECT_EQ(saved.players[1].outOfPlay, 1);
    EXPECT_EQ(saved.players[3].outOfPlay, 0);
}

// A new game from the main menu: two players and 3 rounds typed on PLAYDATA, both decline the
// entry test (5,000 DM each), then every round to the normal end.
TEST_P(Game, ANewGameFromTheMainMenuRunsToItsEnd) {
    std::string dir = scenario::makeDriveDir(true);
    scenario::Result r = play(dir,
                              "\"1\" \"2\" Enter \"Anna\" Enter \"Bernd\" Enter \"3\" Enter "
                              "\"n\" \"n\" Enter\n" +
                                  repeat(kNext, 20) + "Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    expectTurnsInOrder(r, 8);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.playerCount, 2);
    EXPECT_EQ(saved.control.roundCount, 3);
    EXPECT_EQ(saved.control.currentRound, 101);
    ASSERT_EQ(saved.players.size(), 2u);
    EXPECT_EQ(saved.players[0].startCapital, 5000.0);
    EXPECT_EQ(saved.players[1].name, "Bernd");
}

// Over a longer game every medium comes up; each news item writes exactly one message's text,
// and the media with sounds are heard: the telex's keys, the radio's Morse, the typewriter.
TEST_P(Game, NewsComeOnEveryMediumWithTheirSounds) {
    std::string dir = gameDrive({kTwoPlayers.players, 30});
    const std::string soundLog = scenario::makeDriveDir(false) + "/sound.txt";
    scenario::Result r =
        scenario::runGame(dir, {"--seed", "7", "--soundlog", soundLog, "HD", "C", GetParam().card},
                          kResume + repeat(kNext, 130) + "Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto messages = messagesOf(dir);
    auto texts = newsTexts(r);
    texts.erase(texts.begin());  // before the first name: the menu and the questions
    texts.pop_back();            // after the last name: the end of the game
    ASSERT_EQ(texts.size(), newsNames(r).size() - 1);
    std::set<int> media;
    for (size_t i = 0; i < texts.size(); ++i) {
        int k = messageShown(messages, texts[i]);
        ASSERT_NE(k, 0) << "news item " << i << " wrote |" << texts[i] << "|";
        media.insert(messages[k].medium);
    }
    EXPECT_EQ(media, (std::set<int>{1, 2, 3, 4, 5, 6}));
    std::ifstream in(soundLog);
    std::set<unsigned> tones;
    unsigned start = 0, hz = 0, ms = 0;
    std::string header;
    std::getline(in, header);
    while (in >> start >> hz >> ms) {
        tones.insert(hz);
    }
    for (unsigned want : {4000u, 1350u, 2000u, 1500u, 850u}) {
        EXPECT_EQ(tones.count(want), 1u) << want << " Hz";
    }
}

// The market crash: the crash message, its effects, the REAKT picture for 20 seconds, the game
// saved as it stands (lastPlayer unchanged) and the main menu; resuming goes on in the crash
// round with the player after the saved lastPlayer.
TEST_P(Game, TheMarketCrashSavesTheGameAsItStands) {
    const GameSetup setup = {kTwoPlayers.players, 100};
    std::string dir;
    scenario::Result r;
    std::vector<Message> messages;
    std::string crashText;
    // The crash comes up in about one game in five; the seeds give the same games every time.
    for (int seed = 1; seed <= 60 && crashText.empty(); ++seed) {
        dir = gameDrive(setup);
        messages = messagesOf(dir);
        r = scenario::runGame(dir, {"--seed", std::to_string(seed), "HD", "C", GetParam().card},
                              kResume + repeat(kNext, 420));
        if (savedGame(dir).control.currentRound != 101) {
            crashText = newsTexts(r).back();
        }
    }
    ASSERT_FALSE(crashText.empty()) << "no crash in 60 games";
    EXPECT_EQ(messageShown(messages, crashText), 98) << crashText;
    // The script ran out in the main menu after the crash: the last 20 seconds were REAKT's.
    EXPECT_EQ(r.exitCode, 3);
    unsigned end = 0;
    ASSERT_EQ(
        std::sscanf(r.err.substr(r.err.find("virtual time")).c_str(), "virtual time %u", &end), 1)
        << r.err;
    // The crash message stays 2.5 seconds before its effects (and any board of a cut share);
    // REAKT then stands 20 seconds with no text on it.
    const auto texts = drawnTexts(r);
    ASSERT_FALSE(texts.empty());
    size_t lastChar = texts.size();
    while (lastChar > 0 && characters(texts[lastChar - 1].text) != 1) {
        --lastChar;
    }
    ASSERT_GT(lastChar, 0u);
    if (lastChar < texts.size()) {
        EXPECT_GE(texts[lastChar].ms - texts[lastChar - 1].ms, 2500u);
    } else {
        EXPECT_GE(end - texts.back().ms, 22500u);
    }
    EXPECT_GE(end - texts.back().ms, 20000u);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.lastPlayer, 0) << "a crash does not move lastPlayer";
    const int crashRound = saved.control.currentRound;
    const int turns = static_cast<int>(turnsOf(newsNames(r)).size());
    EXPECT_TRUE(crashRound == turns / 2 || crashRound == (turns - 1) / 2) << turns;

    scenario::Result resumed = play(dir, kResume + std::string("Esc \"J\" Esc"));
    auto after = newsNames(resumed);
    ASSERT_EQ(after.size(), 1u) << resumed.err;
    EXPECT_EQ(after[0], "Anna");
    EXPECT_EQ(savedGame(dir).control.currentRound, crashRound);
}

// A million reached ends the game at the start of that player's turn, before any news: the
// millionaire picture, the depot board until Return, and no save (the files stay as they were).
TEST_P(Game, AMillionEndsTheGameBeforeTheTurnWithoutSaving) {
    std::string dir = gameDrive({{{"Anna", 20000.0}, {"Bernd", 1000000.0}}, 10});
    auto bytesOf = [&](const char* name) {
        std::ifstream in(fs::path(dir) / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string players = bytesOf("SPIELER.DAT");
    const std::string control = bytesOf("STEUERNG.DAT");
    scenario::Result r = play(dir, kResume + repeat(kNext, 2) + "Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::string& name : newsNames(r)) {
        EXPECT_EQ(name, "Anna") << "Bernd's turn never begins";
    }
    EXPECT_FALSE(newsNames(r).empty());
    const bool ega = GetParam().colour == 4;
    EXPECT_TRUE(drawn(r, 315, 35, ega ? 14 : 0, " Bernd")) << r.textlog;
    EXPECT_TRUE(drawn(r, 315, 157, ega ? 1 : 0, " 1000000.00")) << r.textlog;
    EXPECT_EQ(bytesOf("SPIELER.DAT"), players);
    EXPECT_EQ(bytesOf("STEUERNG.DAT"), control);
}

// Closing the window once the game has ended saves nothing more: the normal end keeps its own
// save (round 101, lastPlayer as it was), the millionaire end leaves the files as they were.
TEST_P(Game, ClosingTheWindowAtTheEndSavesNothingMore) {
    struct Case {
        const char* what;
        GameSetup setup;
    };
    const Case cases[] = {
        {"normal end", {{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 0}},
        {"millionaire end", {{{"Anna", 20000.0}, {"Bernd", 1000000.0}}, 5}},
    };
    for (const Case& c : cases) {
        std::string dir = gameDrive(c.setup);
        // Keys enough for the turns before the end; the rest go to the depot board, where the
        // window closes (or during the end picture).
        scenario::Result r = play(dir, kResume + std::string("F9 F9 F9 F9 wait:1000 close"));
        EXPECT_EQ(r.exitCode, 0) << c.what << r.err;
        SavedGame saved = savedGame(dir);
        EXPECT_EQ(saved.control.lastPlayer, 0) << c.what;
        EXPECT_EQ(saved.control.currentRound, c.setup.rounds == 0 ? 101 : 0) << c.what;
        ASSERT_EQ(saved.players.size(), 2u);
        if (c.setup.rounds != 0) {
            EXPECT_EQ(saved.players[0].cash, 20000.0) << "Anna's turn was not saved";
        }
    }
}

// F1 (the info screen) and F2 (the depot cards) come back to the key wait of the same news
// item, which then goes on with F9; keys that are no turn keys are ignored there.
TEST_P(Game, F1AndF2ComeBackToTheSameNewsItem) {
    std::string dir = gameDrive(kTwoPlayers);
    scenario::Result r =
        play(dir, kResume + std::string("Enter \"a\" F1 Esc F2 Esc F3 ") + kNext + "Esc \"J\" Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(newsNames(r).size(), 2u) << "the first item's name is drawn once";
    EXPECT_EQ(count(r, "Ihr Depot"), 1) << r.textlog;
    EXPECT_EQ(count(r, "ESC       Ende."), 1);
    EXPECT_GE(count(r, "bitte warten..."), 1);
    SavedGame saved = savedGame(dir);
    EXPECT_EQ(saved.control.currentRound, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Game, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.card);
                         });

}  // namespace
