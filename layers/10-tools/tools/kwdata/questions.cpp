// questions.txt -> FRAGEN.DAT: the entry-test questions and their correct answer boxes.
#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

const size_t kMaxQuestions = 10;
// Only (32, 38)-(620, 160) is cleared after a question: 15 lines of 73 characters.
const size_t kMaxLines = 15;
const size_t kLineWidth = 73;
// A record has room for 20 lines although a question may use only 15, so these slots and the check
// against kMaxLines are separate limits.
const size_t kRecordLines = 20;
const size_t kRecordLineText = 75;
// 19 points are the top capital tier, reached only with every correct box marked.
const int kCorrectBoxes = 19;

struct Block {
    int line = 0;
    bool haveCorrect = false;
    bool haveText = false;
    QuestionSource question;
    // Runs parallel to question.lines: numbers[k] is the source line of lines[k], so the checks in
    // finishBlock can point at the right place after the text was read.
    std::vector<int> numbers;
};

// Checks a block once all its lines are known and appends it to the questions. A faulty question
// is appended as well, because parseQuestions derives the next expected number from the size of
// that list.
void finishBlock(const std::string& file, Block& block, std::vector<QuestionSource>& questions,
                 Report& report) {
    if (!block.haveCorrect) {
        addError(report, file, block.line,
                 "question " + std::to_string(block.question.number) + " has no \"correct:\" line");
    }
    if (!block.haveText || block.question.lines.empty()) {
        addError(report, file, block.line,
                 "question " + std::to_string(block.question.number) + " has no text");
    }
    const std::vector<std::string>& lines = block.question.lines;
    for (size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() > kLineWidth) {
            addError(report, file, block.numbers[k],
                     "line of " + std::to_string(lines[k].size()) +
                         " characters, the question area shows at most 73");
        }
        // Equality, not "greater than", reports an overlong question just once, at its sixteenth
        // line (k = 15), while the message gives the full count.
        if (k == kMaxLines) {
            addError(report, file, block.numbers[k],
                     "question has " + std::to_string(lines.size()) +
                         " lines, the question area shows at most 15");
        }
    }
    questions.push_back(block.question);
}

// The digits of the correct boxes: 1..4, ascending, each once.
bool goodCorrect(const std::string& digits) {
    if (digits.empty() || digits.size() > 4) {
        return false;
    }
    // Starting below '1' lets the first digit pass the ascending test. "134" compares 1 > 0, 3 >
    // 1, 4 > 3 and passes; "31" fails at the 1 and "22" at the second 2.
    char last = '0';
    for (char c : digits) {
        if (c < '1' || c > '4' || c <= last) {
            return false;
        }
        last = c;
    }
    return true;
}

}  // namespace

std::vector<QuestionSource> parseQuestions(const std::string& file, const std::string& text,
                                           Report& report) {
    std::vector<QuestionSource> questions;
    Block block;
    bool inBlock = false;
    bool inText = false;
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        lastLine = line.number;
        // Text mode is tested before anything else, so blank lines, comment-like lines and lines
        // starting with '@' inside a question belong to its text. Only a line that is exactly "."
        // ends it.
        if (inText) {
            if (line.text == ".") {
                inText = false;
                continue;
            }
            std::string cp;
            toCp437(file, line.number, line.text, cp, report);
            // Stored whatever the conversion returned, together with its line number, so that both
            // lists stay the same length.
            block.question.lines.push_back(cp);
            block.numbers.push_back(line.number);
            continue;
        }
        if (isComment(line.text) || isBlank(line.text)) {
            continue;
        }
        if (line.text[0] == '@') {
            // The previous question must be finished before the expected number is computed below.
            // With two questions stored, the third '@' line expects 3; without this step it would
            // still expect 2.
            if (inBlock) {
                finishBlock(file, block, questions, report);
            }
            inBlock = true;
            block = Block();
            block.line = line.number;
            int expected = static_cast<int>(questions.size()) + 1;
            int number = parseWhole(trim(line.text.substr(1)), 2);
            if (number != expected) {
                addError(report, file, line.number,
                         "question \"" + trim(line.text.substr(1)) + "\", expected " +
                             std::to_string(expected));
            }
            // The expected number is stored even if the file gives another, so one wrong number
            // does not make the following questions fail too.
            block.question.number = expected;
            continue;
        }
        std::string value;
        // Once a text has been read, only a new '@' line is accepted. "correct:" therefore has to
        // stand before "text:".
        if (!inBlock || block.haveText) {
            addError(report, file, line.number, "expected \"@ number\" to start a question");
        } else if (keyValue(line.text, "correct", value)) {
            // Set even for a bad value, so finishBlock does not also report the line as absent.
            block.haveCorrect = true;
            block.question.correct = value;
            if (!goodCorrect(value)) {
                addError(
                    report, file, line.number,
                    "correct boxes \"" + value + "\": digits 1..4, ascending, each at most once");
            }
        } else if (keyValue(line.text, "text", value)) {
            block.haveText = true;
            inText = true;
            if (!value.empty()) {
                addError(report, file, line.number, "the text starts on the line after \"text:\"");
            }
        } else {
            addError(report, file, line.number, "expected \"correct:\" or \"text:\"");
        }
    }
    if (inText) {
        addError(report, file, block.line,
                 "text of question " + std::to_string(block.question.number) +
                     " not closed by a line \".\"");
    }
    // No '@' line follows the last question, so it is finished here, before the totals below are
    // taken.
    if (inBlock) {
        finishBlock(file, block, questions, report);
    }
    if (questions.empty() || questions.size() > kMaxQuestions) {
        addError(report, file, lastLine,
                 std::to_string(questions.size()) + " questions, the test holds 1 to 10");
    }
    int boxes = 0;
    for (const QuestionSource& q : questions) {
        // Each digit is one box, so "134" adds 3.
        boxes += static_cast<int>(q.correct.size());
    }
    if (boxes != kCorrectBoxes) {
        addError(report, file, lastLine,
                 std::to_string(boxes) +
                     " correct boxes in all, must be exactly 19 "
                     "(the points of the top capital tier)");
    }
    return questions;
}

std::string writeQuestions(const std::vector<QuestionSource>& questions) {
    std::string out;
    for (const QuestionSource& q : questions) {
        putText(out, q.correct, 4);
        // All 20 slots are written, unused ones as empty text, so that each question fills the
        // same number of slots.
        for (size_t k = 0; k < kRecordLines; ++k) {
            putText(out, k < q.lines.size() ? q.lines[k] : "", kRecordLineText);
        }
        // The count is capped at 20 so that it never exceeds the slots written above. Questions
        // over 15 lines have already been reported by the parser.
        out += static_cast<char>(q.lines.size() < kRecordLines ? q.lines.size() : kRecordLines);
    }
    return out;
}

}  // namespace kwdata
