// Shared between the pre-game files: the graphic line editor, the pictures and the test's steps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace pregame {

// One graphic input field: character k of the text is drawn at x + 8k on the line y.
struct InputField {
    int16_t x = 0;
    int16_t y = 0;
    int16_t maxLength = 0;
    std::string text;  // CP437; the result of readGraphicText
};

// Lets the player type printable characters (32..126) into the field with a block cursor,
// Backspace and Return; other keys are ignored. Empties the text first. Returns on Return.
void readGraphicText(GraphicsVariant variant, InputField& field);

// The number of players a typed text gives (1..4), or 0 when it is none: the text must read as
// an integer (leading blanks, optional sign).
int playerCountFromText(const std::string& text);
// The rounds a typed text gives: the low byte of the integer it reads as; 0 means refused (no
// integer, or a low byte of 0).
int roundCountFromText(const std::string& text);

// Shows a pre-game picture ("PLAYDATA", "EingTest", "TESTAUSW") from programDrive. EGA/VGA: on
// the other of pages 0 and 1, made visible when drawn; CGA/Hercules: on the single page.
void showPregamePicture(GraphicsVariant variant, const char* name);

// The colours of the entry test's screens in one layout.
struct EntryTestLayout {
    int dialogFill;        // the J/N question's panel
    int dialogInk;         // its frame and texts
    int fill;              // every fill after the question: countdown, question area, name, boxes
    int questionInk;       // the question's lines
    uint32_t startBeepMs;  // the 1300 Hz beep when a question appears
    int countdownInk;
    int promptInk;  // the prompt and the answering player's name
    int boxMarked;  // the frame of a marked answer box
    int resultInk;  // the names on TESTAUSW
};
const EntryTestLayout& entryTestLayout(GraphicsVariant variant);

// The entry test's answer state: answerSelection holds digit k at position k (0-based k - 1)
// while box k is marked, a blank otherwise; correctAnswers the right boxes of the question.
extern std::string answerSelection;
extern std::string correctAnswers;

// The score after counting the marked boxes of `selection` (blanks skipped) against the right
// boxes: +1 for each right box, -1 for each wrong one while the score is above 0.
uint8_t scoreSelection(uint8_t score, const std::string& selection, const std::string& correct);

// Seconds for each question of the entry test; there are no more questions than limits.
constexpr std::array<int, 10> questionTimeLimits = {20, 20, 20, 20, 20, 20, 20, 20, 20, 20};

// One capital tier: the lowest score that reaches it, the starting cash and the TESTAUSW column.
struct CapitalTier {
    int minScore;
    double cash;
    int column;
};
constexpr int capitalTierCount = 5;
extern const CapitalTier capitalTiers[capitalTierCount];
// The tier index (0 = 50,000) of a test score read as a signed byte; -1 for a negative score.
// Every score from 19 up gets the top tier.
int capitalTierOf(int8_t score);

// The steps of runEntryTest. enterAnswers marks boxes until Return; scoreAnswers counts
// answerSelection for player i against correctAnswers; assignStartCapital shows TESTAUSW, grants
// every pending player the cash of the tier, copies it into startCapital, clears outOfPlay and
// waits for Return.
void enterAnswers(GraphicsVariant variant);
void scoreAnswers(int player);
void assignStartCapital(GraphicsVariant variant);

}  // namespace pregame
