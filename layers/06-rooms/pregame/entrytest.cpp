// The entry test: who takes it, the timed questions of FRAGEN.DAT, marking and scoring the answers.
#include <algorithm>
#include <array>
#include <vector>

#include "fatal/fatal.h"
#include "gamedata/gamedata.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "pregame/internal.h"
#include "pregame/pregame.h"
#include "screens/screens.h"

namespace pregame {

// Runs the entry test from the first question to each player down to saving the player file.
// runEntryTest collects who takes part, askQuestions reads the question records one by one, and
// askQuestion shows each, times it and lets the participants answer in turn. The answers travel
// through two shared strings: enterAnswers fills answerSelection, askQuestion sets correctAnswers,
// and scoreAnswers compares them and adjusts the player's testScore. Colours come from a layout
// chosen by graphics variant, while bars use whatever fill style was set last, so runEntryTest
// must set it before anything is drawn or erased.
std::string answerSelection = "    ";
// Digits of the right answers to the current question; askQuestion sets them before the first
// player is scored.
std::string correctAnswers;

namespace {

// CP437: \x94 is ö.
const char* const kTakeTest =
    "M\x94"
    "chten Sie den Eingangstest machen ?";
const char* const kYesNo = "(J/N)";
const char* const kEnterAnswers = "Geben Sie jetzt Ihre Antwort(en) ein !";
// \x84 is ä in CP437. The l after it is no hex digit, so this literal need not be split as
// kTakeTest is, where the c would be taken into the escape.
const char* const kNoQuestions = "Die Fragen (FRAGEN.DAT) fehlen: der Test entf\x84llt.";
const char* const kContinue = "Weiter mit <ENTER>";
const char* const kQuestionFile = "FRAGEN.DAT";

// The fill colour doubles as the eraser: frames and prompts vanish by being drawn again in it, so
// it has to match the background the bars leave behind.
const EntryTestLayout kCgaLayout = {.dialogFill = 1,
                                    .dialogInk = 0,
                                    .fill = 1,
                                    .questionInk = 0,
                                    .startBeepMs = 50,
                                    .countdownInk = 0,
                                    .promptInk = 0,
                                    .boxMarked = 0,
                                    .resultInk = 0};
const EntryTestLayout kEgaLayout = {.dialogFill = 3,
                                    .dialogInk = 14,
                                    .fill = 15,
                                    .questionInk = 1,
                                    .startBeepMs = 40,
                                    .countdownInk = 8,
                                    .promptInk = 1,
                                    .boxMarked = 4,
                                    .resultInk = 9};

// One record of FRAGEN.DAT.
constexpr int kQuestionRecordSize = 1526;
constexpr int kCorrectLength = 4;
constexpr int kLineLength = 75;
constexpr int kMaxLines = 20;
// One length byte and four answer characters come first, then 20 line slots of 76 bytes: 5 + 20 *
// 76 = 1525, the position of the line count, which is the record's last byte.
constexpr int kLinesOffset = 5;
constexpr int kLineCountOffset = 1525;

constexpr int kBoxY = 175;
constexpr std::array<int, 4> kBoxX = {381, 436, 491, 546};

struct QuestionRecord {
    std::string correct;
    std::vector<std::string> lines;
};

// A length-prefixed text field; a length byte beyond the field counts as the whole field.
std::string textField(const uint8_t* bytes, int capacity) {
    // The capacity leaves out the length byte, so a field occupies capacity + 1 bytes.
    int length = std::min<int>(bytes[0], capacity);
    return std::string(reinterpret_cast<const char*>(bytes + 1), static_cast<size_t>(length));
}

QuestionRecord decodeQuestion(const uint8_t* bytes) {
    QuestionRecord q;
    q.correct = textField(bytes, kCorrectLength);
    // The limit keeps a wrong count byte from leading the loop past the line slots. Empty lines
    // within the count are kept, so the lines after them hold their place on the screen.
    int count = std::min<int>(bytes[kLineCountOffset], kMaxLines);
    for (int k = 0; k < count; ++k) {
        q.lines.push_back(textField(bytes + kLinesOffset + k * (kLineLength + 1), kLineLength));
    }
    return q;
}

// A nonzero outOfPlay marks a player who is still due for the test; runEntryTest and askQuestion
// both pass over the others.
bool testPending(const PlayerRecord& p) {
    return p.outOfPlay != 0;
}

// The J/N question drawn over the screen of the moment. True for "J".
bool askTakesTest(const EntryTestLayout& layout, const std::string& name) {
    // Painted in the current fill style, which runEntryTest has set to the dialog's colour.
    graph::bar(50, 66, 588, 136);
    graph::setColor(layout.dialogInk);
    graph::rectangle(52, 68, 586, 134);
    graph::rectangle(53, 68, 585, 134);
    // Centred on x = 315: a name 80 pixels wide starts at 275.
    graph::outTextXY(315 - graph::textWidth(name) / 2, 80, name);
    graph::outTextXY(166, 100, kTakeTest);
    graph::outTextXY(299, 115, kYesNo);
    for (;;) {
        uint8_t ch = keyboard::readKey().ch;
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<uint8_t>(ch - 'a' + 'A');
        }
        // Any other key, Enter and Esc included, is ignored, so the question can't be left without
        // a decision.
        if (ch == 'J' || ch == 'N') {
            return ch == 'J';
        }
    }
}

// Draws the frame of answer box n, which must be 1 to 4. Three nested rectangles make a border
// three pixels thick, and the drawing colour is put back so that callers needn't set theirs again.
void drawBox(int n, int colour) {
    int x = kBoxX[static_cast<size_t>(n - 1)];
    int before = graph::getColor();
    graph::setColor(colour);
    graph::rectangle(x, kBoxY, x + 35, kBoxY + 17);
    graph::rectangle(x + 1, kBoxY + 1, x + 34, kBoxY + 16);
    graph::rectangle(x + 2, kBoxY + 2, x + 33, kBoxY + 15);
    graph::setColor(before);
}

void unmarkBox(const EntryTestLayout& layout, int n) {
    drawBox(n, layout.fill);
    answerSelection[static_cast<size_t>(n - 1)] = ' ';
    screens::beep(3100, 10);
}

// Counts the question's time down on the clock until it runs out or a key is waiting.
void countDown(const EntryTestLayout& layout, int limit) {
    const uint32_t start = pcclock::millis();
    int lastShown = 0;
    graph::setColor(layout.countdownInk);
    graph::outTextXY(112, 185, gamedata::formatInt(limit, 2));
    // A key still waiting from earlier would otherwise end the countdown at once.
    screens::flushKeyboard();
    for (;;) {
        // Whole seconds, capped at the limit so the display can't go below 0: with a limit of 30,
        // 12.7 seconds count as 12 and 18 is shown.
        int elapsed = std::min<int>(static_cast<int>((pcclock::millis() - start) / 1000), limit);
        // Redraws only when a new second has begun. The bar has to wipe the old number first,
        // because text drawn over it would leave its pixels standing.
        if (elapsed > lastShown) {
            graph::bar(112, 184, 140, 191);
            graph::setColor(layout.countdownInk);
            graph::outTextXY(112, 185, gamedata::formatInt(limit - elapsed, 2));
            lastShown = elapsed;
        }
        // keyPressed lets the host rest between two looks at the clock.
        if (elapsed >= limit || keyboard::keyPressed()) {
            // The key that cut the time short is not read here; enterAnswers empties the keyboard
            // before it starts, so that key doesn't count as an answer.
            return;
        }
    }
}

// One question: shown, timed, then answered by every player who takes the test.
void askQuestion(GraphicsVariant variant, const QuestionRecord& question, int number,
                 const std::array<bool, maxPlayers + 1>& taking) {
    const EntryTestLayout& layout = entryTestLayout(variant);
    graph::setColor(layout.questionInk);
    for (size_t k = 1; k <= question.lines.size(); ++k) {
        graph::outTextXY(32, 30 + 8 * static_cast<int>(k), question.lines[k - 1]);
    }
    screens::beep(1300, layout.startBeepMs);
    // Questions are numbered from 1, the time limits from 0.
    countDown(layout, questionTimeLimits[static_cast<size_t>(number - 1)]);
    screens::beep(2100, 10);
    screens::beep(2750, 20);
    graph::bar(112, 184, 140, 192);
    // The question text is wiped before anyone answers, so the time limit covers the reading and
    // the players answer from memory.
    graph::bar(32, 38, 620, 160);
    graph::setColor(layout.promptInk);
    graph::outTextXY(150, 100, kEnterAnswers);
    correctAnswers = question.correct;
    for (int i = 1; i <= gameState.playerCount; ++i) {
        // taking is indexed by player number from 1, like gameState.players, which is why it has
        // one element more than maxPlayers.
        if (!taking[static_cast<size_t>(i)] || !testPending(gameState.players[i])) {
            continue;
        }
        graph::setColor(layout.promptInk);
        graph::outTextXY(112, 176, gameState.players[i].name);
        enterAnswers(variant);
        graph::bar(112, 176, 250, 191);
        scoreAnswers(i);
        for (int n = 1; n <= 4; ++n) {
            unmarkBox(layout, n);
        }
    }
    // Writing the same prompt again in the fill colour removes it before the next question is
    // drawn.
    graph::setColor(layout.fill);
    graph::outTextXY(150, 100, kEnterAnswers);
}

// The questions of FRAGEN.DAT in file order, one after the other (at most one per time limit; a
// record cut short by the end of the file ends them). False when the file cannot be opened.
bool askQuestions(GraphicsVariant variant, const std::array<bool, maxPlayers + 1>& taking) {
    dosfs::File file;
    if (dosfs::open(file, gameState.programDrive + kQuestionFile, dosfs::ReadOnly) != dosfs::ioOk) {
        return false;
    }
    std::vector<uint8_t> bytes(kQuestionRecordSize);
    // Stops at the number of time limits even if the file holds more records, as a further
    // question would have no limit to look up.
    for (int number = 1; number <= static_cast<int>(questionTimeLimits.size()); ++number) {
        uint32_t done = 0;
        // The count of bytes read is checked as well as the result, so a partial record is never
        // decoded. Running out of records is a normal end: the function still returns true, even
        // if not one question was complete.
        if (dosfs::read(file, bytes.data(), kQuestionRecordSize, &done) != dosfs::ioOk ||
            done < static_cast<uint32_t>(kQuestionRecordSize)) {
            break;
        }
        askQuestion(variant, decodeQuestion(bytes.data()), number, taking);
    }
    dosfs::close(file);
    return true;
}

}  // namespace

const EntryTestLayout& entryTestLayout(GraphicsVariant variant) {
    // Every variant other than EgaVga gets the CGA colours.
    return variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
}

// Lets one player mark answers with the keys 1 to 4 until Enter. Pressing a marked digit again
// takes the mark back, and Enter is accepted with nothing marked.
void enterAnswers(GraphicsVariant variant) {
    const EntryTestLayout& layout = entryTestLayout(variant);
    answerSelection = "    ";
    screens::flushKeyboard();
    for (;;) {
        screens::KeyScan key = screens::readKeyScan();
        if (key.scan == keyboard::ScanReturn) {
            screens::flushKeyboard();
            return;
        }
        // Works on scan codes, relying on the keys 1 to 4 having consecutive ones; the subtraction
        // below turns them into box numbers.
        if (key.scan < keyboard::Scan1 || key.scan > keyboard::Scan1 + 3) {
            continue;
        }
        int n = key.scan - keyboard::Scan1 + 1;
        // Only the digit itself: the shifted key gives another character and does nothing.
        if (key.ch == '0' + n) {
            if (answerSelection[static_cast<size_t>(n - 1)] == ' ') {
                drawBox(n, layout.boxMarked);
                // Each digit has its fixed position, so marking 3 and then 1 gives "1 3 ",
                // whatever the order of the keys.
                answerSelection[static_cast<size_t>(n - 1)] = static_cast<char>('0' + n);
                screens::beep(4200, 15);
            } else {
                unmarkBox(layout, n);
            }
        }
        // Drops whatever queued up in the meantime, such as repeats of a held digit that would
        // switch the mark back and forth.
        screens::flushKeyboard();
    }
}

// Adds a point for each chosen digit that is right and takes one for each wrong one, never below
// 0. From 2, "1 3 " against "13" gives 4. The floor makes the order count: from 0, "24" gives 1 if
// only 4 is right (0, then 1) but 0 if only 2 is right (1, then 0). Right answers left unchosen
// cost nothing.
uint8_t scoreSelection(uint8_t score, const std::string& selection, const std::string& correct) {
    for (char digit : selection) {
        if (digit == ' ') {
            continue;
        }
        if (correct.find(digit) != std::string::npos) {
            ++score;
        } else if (score > 0) {
            --score;
        }
    }
    return score;
}

void scoreAnswers(int player) {
    answerSelection.erase(std::remove(answerSelection.begin(), answerSelection.end(), ' '),
                          answerSelection.end());
    PlayerRecord& p = gameState.players[player];
    // Starts from the score so far, so points add up over all questions and a wrong answer can use
    // up points from earlier ones.
    p.testScore = scoreSelection(p.testScore, answerSelection, correctAnswers);
}

void runEntryTest(GraphicsVariant variant) {
    const EntryTestLayout& layout = entryTestLayout(variant);
    gamedata::loadPlayers();
    std::array<bool, maxPlayers + 1> taking{};
    bool anyoneTakes = false;
    graph::setFillStyle(graph::SolidFill, layout.dialogFill);
    for (int i = 1; i <= gameState.playerCount; ++i) {
        PlayerRecord& p = gameState.players[i];
        if (!testPending(p)) {
            continue;
        }
        // Cleared before the first question because scoreAnswers only adjusts the existing value.
        p.testScore = 0;
        if (askTakesTest(layout, p.name)) {
            taking[static_cast<size_t>(i)] = true;
            anyoneTakes = true;
        } else {
            // Declining gives a fixed score of 1, while a participant can finish with 0.
            p.testScore = 1;
        }
    }
    // From here on the bars serve to erase parts of the test screen, so they need its background
    // colour instead of the dialog's.
    graph::setFillStyle(graph::SolidFill, layout.fill);
    if (anyoneTakes) {
        showPregamePicture(variant, "EingTest");
        // Without the question file the participants keep their score of 0, and the run goes on to
        // the starting capital after Enter.
        if (!askQuestions(variant, taking)) {
            graph::setColor(layout.questionInk);
            graph::outTextXY(32, 38, kNoQuestions);
            graph::outTextXY(32, 54, kContinue);
            screens::waitForReturnKey();
        }
    }
    // Comes after the scores are final and before the save, and runs even if nobody took the test.
    assignStartCapital(variant);
    // The starting cash must not be lost: a player file gone since it was read ends the game.
    int result = gamedata::savePlayers();
    if (result != dosfs::ioOk) {
        fatal::ioError(result);
    }
}

}  // namespace pregame
