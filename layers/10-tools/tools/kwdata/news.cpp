// news.txt -> MELDUNG.TXT and MELDUNG.DAT: the 131 messages, their media, effects and topics.
#include "news/news.h"

#include "platform/cp437.h"
#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

const int kMessageCount = 131;
const size_t kMaxTokens = 11;  // 99 characters: what the CGA layout's effect engine reads
const int kMaxTopics = 5;
const int kTopicCount = 47;
const size_t kTextLimit = 65536;  // offsets into MELDUNG.TXT are 16-bit
const int kRecordSize = 139;
const int kNewspaper = 2;  // the medium code of zeitung

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two characters of a number as the game reads them: digits, a leading blank allowed.
bool isValue(const std::string& v) {
    // Reads two characters without a length check, so the caller must pass both. "_5", "05" and
    // "15" are good; "5_" and "__" are not, as the second must be a digit.
    return (v[0] == '_' || isDigit(v[0])) && isDigit(v[1]);
}

// A two-digit number in first..last ("05"), else -1.
int numberIn(const std::string& n, int first, int last) {
    int value = parseWhole(n, 2);
    // The length test refuses a bare "5", which parseWhole would accept. Its -1 for a bad number
    // falls below `first` in the calls made here.
    return n.size() == 2 && value >= first && value <= last ? value : -1;
}

// G's four characters: leading blanks, an optional minus, digits.
bool isAmount(const std::string& a) {
    // "1200", "_-50" and "-300" pass. "____" and "___-" end before a digit comes, and a blank
    // behind the minus or a digit fails the loop below.
    size_t k = 0;
    while (k < a.size() && a[k] == '_') {
        ++k;
    }
    if (k < a.size() && a[k] == '-') {
        ++k;
    }
    if (k == a.size()) {
        return false;
    }
    for (; k < a.size(); ++k) {
        if (!isDigit(a[k])) {
            return false;
        }
    }
    return true;
}

bool hasTopic(const std::string& topics, const std::string& t) {
    // Steps by two, so that a match starts on a topic boundary: "0112" holds 01 and 12, but not
    // 11.
    for (size_t k = 0; k + 1 < topics.size(); k += 2) {
        if (topics.compare(k, 2, t) == 0) {
            return true;
        }
    }
    return false;
}

// The codes follow the order of media.txt, from 1; 0 means an unknown name and is reported by
// parseNews.
int mediumCode(const std::string& name) {
    const char* const names[] = {"notiz", "zeitung", "zeit2", "telex", "funk", "writer"};
    for (int k = 0; k < 6; ++k) {
        if (name == names[k]) {
            return k + 1;
        }
    }
    return 0;
}

// One effect record of MELDUNG.DAT taken apart: letter, operation, characters 4-5 and 6-7
// (blanks back to '_' so that the two-character readers apply).
struct Effect {
    char letter = 0;
    char op = 0;
    std::string n;
    std::string v;
};

// Undoes effectRecord: " DI05 8  " comes back as letter D, operation I, n "05" and v "_8". The
// string must be made of whole records of 9 characters.
std::vector<Effect> effectsOf(const std::string& records) {
    std::vector<Effect> out;
    for (size_t k = 0; k + 9 <= records.size(); k += 9) {
        std::string r = records.substr(k, 9);
        for (char& c : r) {
            c = c == ' ' ? '_' : c;
        }
        out.push_back({r[1], r[2], r.substr(3, 2), r.substr(5, 2)});
    }
    return out;
}

// A value of two characters, '_' for a leading blank ("_5" is 5).
int valueOf(const std::string& v) {
    // Takes off one leading blank at most, which is enough for values that isValue has let
    // through.
    return parseWhole(v[0] == '_' ? v.substr(1) : v, 2);
}

// A whole number of DM as the texts write it: 1.200, 860.
std::string germanWhole(int value) {
    // The value must not be negative, since a minus sign would be counted as a digit when the dots
    // are placed.
    std::string digits = std::to_string(value);
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        // A dot goes wherever a multiple of three digits is still to come: in 1200 that is before
        // the 2, which gives "1.200".
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            out += '.';
        }
        out += digits[k];
    }
    return out;
}

// True when `plain` names `amount` as money: the number on its own, then ",-" or nothing, then
// " DM", " Mark" or " D-Mark" (any case).
bool namesAmount(const std::string& plain, const std::string& amount) {
    const char* const units[] = {" DM", " Mark", " MARK", " D-Mark", " D-MARK"};
    for (size_t at = plain.find(amount); at != std::string::npos; at = plain.find(amount, at + 1)) {
        char before = at == 0 ? ' ' : plain[at - 1];
        // A digit, dot or comma in front means that the match is the tail of a larger figure:
        // "200" must not be found in "1.200 DM". The search then goes on one character further.
        if (isDigit(before) || before == '.' || before == ',') {
            continue;
        }
        size_t end = at + amount.size();
        // A longer figure fails here by itself: for "12" in "125 DM" the text goes on with "5 DM",
        // which is neither ",-" nor a unit.
        if (plain.compare(end, 2, ",-") == 0) {
            end += 2;
        }
        for (const char* unit : units) {
            std::string u = unit;
            if (plain.compare(end, u.size(), u) == 0) {
                return true;
            }
        }
    }
    return false;
}

// The message being read. The flags record that a key line was there, which the values cannot
// tell: an "effects:" line with nothing behind it is allowed and leaves the string empty.
struct Block {
    int line = 0;
    bool haveMedium = false;
    bool haveEffects = false;
    bool haveTopics = false;
    bool haveText = false;
    NewsSource news;
};

void parseEffects(const std::string& file, int line, const std::string& value, Block& block,
                  Report& report) {
    std::vector<std::string> tokens = words(value);
    // With too many tokens none is taken, so the effects stay empty and the later checks on them
    // find nothing to report.
    if (tokens.size() > kMaxTokens) {
        addError(report, file, line,
                 std::to_string(tokens.size()) + " effect tokens (" +
                     std::to_string(tokens.size() * 9) + " characters), at most 11 (99)");
        return;
    }
    for (const std::string& token : tokens) {
        std::string why = checkEffectToken(token);
        if (!why.empty()) {
            addError(report, file, line, "effect \"" + token + "\": " + why);
            // A bad token is left out, so news.effects holds only well-formed records. effectsOf
            // counts on their length and checkAmounts on their digits.
            continue;
        }
        block.news.effects += effectRecord(token);
    }
}

void parseTopics(const std::string& file, int line, const std::string& value, Block& block,
                 Report& report) {
    std::vector<std::string> topics = words(value);
    if (static_cast<int>(topics.size()) > kMaxTopics) {
        addError(report, file, line,
                 std::to_string(topics.size()) + " topics, at most 5 (the info screen lists five)");
        return;
    }
    for (const std::string& t : topics) {
        if (numberIn(t, 1, kTopicCount) < 0) {
            addError(report, file, line, "topic \"" + t + "\" is not a two-digit number 01..47");
        } else if (hasTopic(block.news.topics, t)) {
            addError(report, file, line, "topic " + t + " named twice");
        } else {
            // At most five topics of two digits come together, 10 characters, which fit the field
            // of 12 that writeNews gives them.
            block.news.topics += t;
        }
    }
}

// A key line the block already had: each key may stand once, so that the limits of one line
// (11 effect tokens, five topics) hold for the message.
bool repeatedKey(const std::string& text, const Block& block) {
    std::string value;
    return (block.haveMedium && keyValue(text, "medium", value)) ||
           (block.haveEffects && keyValue(text, "effects", value)) ||
           (block.haveTopics && keyValue(text, "topics", value));
}

// The money a message moves must be the money its text names: each dividend in DM per share,
// and the cash effects together (a letter may split one amount over two G records).
void checkAmounts(const std::string& file, const Block& block, Report& report) {
    // The text without its emphasis marks and with a blank for each line end, so that an amount is
    // found even when its unit stands on the next line.
    std::string plain;
    for (const std::string& l : block.news.lines) {
        for (char c : l) {
            if (c != '*') {
                plain += c;
            }
        }
        plain += ' ';
    }
    int cash = 0;
    bool hasCash = false;
    for (const Effect& e : effectsOf(block.news.effects)) {
        if (e.letter == 'D' && e.op == 'I') {
            // Going through the number drops a leading blank or zero: "_8" and "08" are both
            // looked up as "8".
            std::string amount = std::to_string(valueOf(e.v));
            if (!namesAmount(plain, amount)) {
                addError(report, file, block.news.line,
                         "message " + std::to_string(block.news.number) + " pays a dividend of " +
                             amount + " DM on share " + e.n + ", the text names no \"" + amount +
                             " DM\"");
            }
        } else if (e.letter == 'G') {
            // The four characters of the amount were split over n and v: "G__-50" gives "_-" and
            // "50", joined again to "_-50" and read as -50.
            std::string a = e.n + e.v;  // leading blanks and a minus: the token was checked
            size_t k = a.find_first_not_of('_');
            cash += std::stoi(a.substr(k));
            hasCash = true;
        }
    }
    // The text is searched for the size of the sum without its sign, with the dots of thousands:
    // -1200 is looked up as "1.200".
    std::string amount = germanWhole(cash < 0 ? -cash : cash);
    if (hasCash && !namesAmount(plain, amount)) {
        addError(report, file, block.news.line,
                 "message " + std::to_string(block.news.number) + " moves " + std::to_string(cash) +
                     " DM of cash, the text names no \"" + amount + " DM\"");
    }
}

// No emphasis on figures: the two-colour layouts draw emphasis again one pixel to the right,
// which fills 0, 8 and the like ("*5.000,- DM*" cannot be read). A word that begins with a
// digit, or with a sign before a digit ("-300,-", "+3", a plus-minus), may not stand between
// '*'.
void checkEmphasis(const std::string& file, const std::vector<int>& lineNumbers, const Block& block,
                   Report& report) {
    // Kept across the lines, as emphasis may begin on one line and end on another.
    bool on = false;
    for (size_t k = 0; k < block.news.lines.size(); ++k) {
        const std::string& l = block.news.lines[k];
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == '*') {
                on = !on;
                continue;
            }
            // A mark counts as a word boundary like a blank, so the figure in "*5" is caught. A
            // digit inside a word, as in "A5", is not.
            bool wordStart = i == 0 || l[i - 1] == ' ' || l[i - 1] == '*';
            // Where char is signed, 0xF1 would be negative and the comparison with the plus-minus
            // would never hold.
            unsigned char c = static_cast<unsigned char>(l[i]);
            bool sign = c == '+' || c == '-' || c == 0xF1;  // 0xF1: CP437 plus-minus
            bool figure = isDigit(l[i]) || (sign && i + 1 < l.size() && isDigit(l[i + 1]));
            if (on && wordStart && figure) {
                // The figure in the message runs to the next blank or mark, or to the end of the
                // line when neither follows.
                size_t end = l.find_first_of(" *", i);
                addError(report, file, lineNumbers[k],
                         "message " + std::to_string(block.news.number) + ": the figure \"" +
                             cp437::toUtf8(l.substr(i, end == std::string::npos ? end : end - i)) +
                             "\" is emphasised; the bold of the two-colour layouts makes "
                             "figures unreadable, emphasise the term instead");
                // Only the first emphasised figure of a message is reported.
                return;
            }
        }
    }
}

// A word broken at the end of a newspaper column would go on at the top of the next one: the
// reader loses it. The columns are the newspaper's own (news::newspaperLineColumns).
void checkColumnBreaks(const std::string& file, const std::vector<int>& lineNumbers,
                       const Block& block, Report& report) {
    const std::vector<std::string>& lines = block.news.lines;
    std::vector<int> columns = news::newspaperLineColumns(lines);
    int last = -1;  // the last line with characters
    for (size_t k = 0; k < lines.size(); ++k) {
        // A negative column marks a line that has no place in a column; it is passed over and does
        // not become `last`.
        if (columns[k] < 0) {
            continue;
        }
        // Compares with the last line that had a column, so blank lines between two columns do not
        // hide the break. The columns count from 0, hence the + 1 in the message.
        if (last >= 0 && columns[k] > columns[static_cast<size_t>(last)]) {
            std::string plain;
            for (char c : lines[static_cast<size_t>(last)]) {
                plain += c == '*' ? "" : std::string(1, c);
            }
            // The marks are removed first, so that a hyphen followed by a closing '*' is still
            // seen as the end of the line.
            if (!plain.empty() && plain.back() == '-') {
                addError(report, file, lineNumbers[static_cast<size_t>(last)],
                         "message " + std::to_string(block.news.number) + ": \"" + plain +
                             "\" ends newspaper column " +
                             std::to_string(columns[static_cast<size_t>(last)] + 1) +
                             " and goes on at the top of column " + std::to_string(columns[k] + 1));
            }
        }
        last = static_cast<int>(k);
    }
}

// The text lines of one message against its medium's writing area.
void checkText(const std::string& file, const std::vector<int>& lineNumbers, Block& block,
               const std::vector<MediumLimit>& limits, Report& report) {
    const std::vector<std::string>& lines = block.news.lines;
    // Leaving here matters to the rest: lineNumbers.back() below needs at least one line.
    // lineNumbers and lines run in parallel, one source line number for each text line.
    if (lines.empty()) {
        addError(report, file, block.line,
                 "message " + std::to_string(block.news.number) + " has no text");
        return;
    }
    // Counted over the whole message and not per line, because emphasis may span lines.
    int stars = 0;
    for (const std::string& l : lines) {
        for (char c : l) {
            stars += c == '*' ? 1 : 0;
        }
    }
    // A missing or unknown medium is 0 and has no limits to compare with; the checks that do not
    // depend on it still run.
    if (block.news.medium >= 1 && block.news.medium <= 6) {
        const MediumLimit& limit = limits[block.news.medium];
        for (size_t k = 0; k < lines.size(); ++k) {
            int width = 0;
            for (char c : lines[k]) {
                // The marks switch the emphasis and take up no column, so they do not count
                // towards the width.
                width += c == '*' ? 0 : 1;
            }
            int max = k == 0 ? limit.firstLineColumns : limit.columns;
            if (limit.columns > 0 && width > max) {
                addError(report, file, lineNumbers[k],
                         "line of " + std::to_string(width) + " characters, " + limit.name +
                             " shows at most " + std::to_string(max) +
                             (k == 0 && max != limit.columns ? " in its first line" : ""));
            }
            // k counts from 0, so this is the first line beyond the area. The equality reports the
            // excess once.
            if (limit.lines > 0 && static_cast<int>(k) == limit.lines) {
                addError(report, file, lineNumbers[k],
                         limit.name + " shows at most " + std::to_string(limit.lines) +
                             " lines, the text has " + std::to_string(lines.size()));
            }
        }
    }
    if (stars % 2 != 0) {
        addError(report, file, lineNumbers.back(),
                 "odd number of '*': the emphasis would stay on to the end of the message");
    }
    checkEmphasis(file, lineNumbers, block, report);
    if (block.news.medium == kNewspaper) {
        checkColumnBreaks(file, lineNumbers, block, report);
    }
    checkAmounts(file, block, report);
    checkSectorEffects(file, block.news, report);
}

void finishBlock(const std::string& file, const std::vector<int>& lineNumbers, Block& block,
                 const std::vector<MediumLimit>& limits, std::vector<NewsSource>& news,
                 Report& report) {
    // Names the first missing key in this order; a block that lacks several gets one message.
    const char* missing = !block.haveMedium    ? "medium"
                          : !block.haveEffects ? "effects"
                          : !block.haveTopics  ? "topics"
                          : !block.haveText    ? "text"
                                               : nullptr;
    if (missing != nullptr) {
        addError(
            report, file, block.line,
            "message " + std::to_string(block.news.number) + " has no \"" + missing + ":\" line");
    }
    if (block.haveText) {
        checkText(file, lineNumbers, block, limits, report);
    }
    // A faulty message is kept too, because the next expected number comes from the size of
    // `news`. Dropping it would make every later number look wrong.
    news.push_back(block.news);
}

}  // namespace

std::string checkEffectToken(const std::string& t) {
    // The length comes first: everything below reads t[0] to t[5] without a further check.
    if (t.size() != 6) {
        return "must be 6 characters: letter, operation and 4 characters ('_' for a blank)";
    }
    char letter = t[0];
    char op = t[1];
    std::string n = t.substr(2, 2);
    std::string v = t.substr(4, 2);
    bool plusMinus = op == '+' || op == '-';
    const char* badValue = "value must be two digits, the first may be '_'";
    switch (letter) {
        case 'A':
        case 'D':
        case 'E':
        case 'F':
            // With + or - these letters name no share or sector, so both characters between
            // operation and value must be blanks, as in "A+__10".
            if (plusMinus) {
                if (n != "__") {
                    return std::string("characters 3-4 of ") + letter + "+/- must be \"__\"";
                }
                return isValue(v) ? "" : badValue;
            }
            if ((letter == 'D' && op == 'I') || (letter == 'E' && op == 'A')) {
                if (numberIn(n, 1, 50) < 0) {
                    return "share must be 01..50";
                }
                return isValue(v) ? "" : badValue;
            }
            return std::string("unknown operation '") + op + "' for " + letter;
        case 'B':
        case 'C':
            if (!plusMinus) {
                return std::string("operation of ") + letter + " must be + or -";
            }
            // B and C are built alike and differ in what the number means: one of 8 sectors or one
            // of 50 shares.
            if (letter == 'B' && numberIn(n, 1, 8) < 0) {
                return "sector must be 01..08";
            }
            if (letter == 'C' && numberIn(n, 1, 50) < 0) {
                return "share must be 01..50";
            }
            return isValue(v) ? "" : badValue;
        case 'G':
            if (op != '_') {
                return "G must be followed by '_'";
            }
            // The amount takes all four characters behind "G_", so there is no separate number and
            // value.
            return isAmount(t.substr(2)) ? ""
                                         : "amount must be a whole number of 4 characters "
                                           "('_' for leading blanks, a minus allowed)";
        case 'V':
            if (op != '_') {
                return "V must be followed by '_'";
            }
            if (numberIn(n, 1, 50) < 0) {
                return "share must be 01..50";
            }
            // One digit is the ratio and a blank must follow: "V_124_" is share 12 with a ratio of
            // 4.
            if (t[4] < '1' || t[4] > '9') {
                return "ratio of old to new shares must be 1..9";
            }
            return t[5] == '_' ? "" : "the last character of V must be '_'";
        default:
            return std::string("unknown effect letter '") + letter + "' (A B C D E F G V)";
    }
}

std::string effectRecord(const std::string& token) {
    // One character in front, six of the token and two behind make the 9 of a record: "C-07_5"
    // becomes " C-07 5  ". The token must have passed checkEffectToken, or the length and with it
    // the place of each following record would be off.
    std::string record = " " + token + "  ";
    for (char& c : record) {
        if (c == '_') {
            c = ' ';
        }
    }
    return record;
}

// Reads the source line by line with two states, inside a text and outside. A block is checked and
// stored when the next "@" or the end of the source closes it. `limits` is indexed by medium code
// without a test, so it must have the seven entries of mediumLimits.
std::vector<NewsSource> parseNews(const std::string& file, const std::string& text,
                                  const std::vector<MediumLimit>& limits, Report& report) {
    std::vector<NewsSource> news;
    Block block;
    bool inBlock = false;
    bool inText = false;
    std::vector<int> lineNumbers;
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        lastLine = line.number;
        // Tested before comments, blank lines and "@", so that inside a text all of these are kept
        // as text. Only a line with a single "." ends it.
        if (inText) {
            if (line.text == ".") {
                inText = false;
                continue;
            }
            std::string cp;
            toCp437(file, line.number, line.text, cp, report);
            // Stored even when the conversion failed, so that the lines and their source numbers
            // stay in step.
            block.news.lines.push_back(cp);
            lineNumbers.push_back(line.number);
            continue;
        }
        if (isComment(line.text) || isBlank(line.text)) {
            continue;
        }
        if (line.text[0] == '@') {
            if (inBlock) {
                finishBlock(file, lineNumbers, block, limits, news, report);
            }
            inBlock = true;
            block = Block();
            lineNumbers.clear();
            block.line = line.number;
            // Must be taken after finishBlock has stored the block before, which the count then
            // includes.
            int expected = static_cast<int>(news.size()) + 1;
            int number = parseWhole(trim(line.text.substr(1)), 3);
            if (number != expected) {
                addError(report, file, line.number,
                         "message \"" + trim(line.text.substr(1)) + "\", expected " +
                             std::to_string(expected));
            }
            // The message takes the number of its position and not the one written, so that a
            // wrong number does not spread into later messages.
            block.news.number = expected;
            continue;
        }
        std::string value;
        // Behind the closing "." only a new "@" may follow, apart from comments and blank lines.
        // This makes the text the last part of a block and keeps a second "text:" out.
        if (!inBlock || block.haveText) {
            addError(report, file, line.number, "expected \"@ number\" to start a message");
        } else if (repeatedKey(line.text, block)) {
            addError(report, file, line.number,
                     "\"" + line.text.substr(0, line.text.find(':') + 1) +
                         "\" given twice in this message");
        } else if (keyValue(line.text, "medium", value)) {
            block.haveMedium = true;
            block.news.medium = mediumCode(value);
            if (block.news.medium == 0) {
                addError(report, file, line.number,
                         "unknown medium \"" + value +
                             "\" (notiz, zeitung, zeit2, telex, funk, writer)");
            }
        } else if (keyValue(line.text, "effects", value)) {
            block.haveEffects = true;
            block.news.line = line.number;
            parseEffects(file, line.number, value, block, report);
        } else if (keyValue(line.text, "topics", value)) {
            block.haveTopics = true;
            parseTopics(file, line.number, value, block, report);
        } else if (keyValue(line.text, "text", value)) {
            block.haveText = true;
            inText = true;
            block.news.textLine = line.number + 1;
            if (!value.empty()) {
                addError(report, file, line.number, "the text starts on the line after \"text:\"");
            }
        } else {
            addError(report, file, line.number,
                     "expected \"medium:\", \"effects:\", \"topics:\" or \"text:\"");
        }
    }
    // A text that is not closed has swallowed the rest of the source, "@" lines included. The
    // block is still finished below, so its own faults are reported as well.
    if (inText) {
        addError(
            report, file, block.line,
            "text of message " + std::to_string(block.news.number) + " not closed by a line \".\"");
    }
    if (inBlock) {
        finishBlock(file, lineNumbers, block, limits, news, report);
    }
    if (static_cast<int>(news.size()) != kMessageCount) {
        addError(report, file, lastLine,
                 std::to_string(news.size()) + " messages, expected exactly 131");
    }
    bool used[7] = {};
    // The size writeNews gives: the leading CR LF and the separators make two bytes per line.
    size_t bytes = 0;
    for (const NewsSource& n : news) {
        // Messages without a valid medium go to entry 0, which the loop below does not look at.
        used[n.medium >= 1 && n.medium <= 6 ? n.medium : 0] = true;
        for (const std::string& l : n.lines) {
            // Two messages of one line with 3 characters each give 2 * (3 + 2) = 10 bytes: CR LF,
            // text, CR LF, text.
            bytes += l.size() + 2;
        }
    }
    for (int code = 1; code <= 6; ++code) {
        if (!used[code]) {
            addError(report, file, lastLine, "no message uses medium " + limits[code].name);
        }
    }
    if (bytes >= kTextLimit) {
        addError(
            report, file, lastLine,
            "MELDUNG.TXT would be " + std::to_string(bytes) + " bytes, it must stay below 65536");
    }
    return news;
}

void checkDividendMarkdowns(const std::string& file, const std::vector<NewsSource>& news,
                            const std::vector<ShareSource>& shares, Report& report) {
    for (const NewsSource& n : news) {
        std::vector<Effect> effects = effectsOf(n.effects);
        for (const Effect& d : effects) {
            // The upper bound is the number of shares given, so a share beyond the list is
            // skipped. The share is looked up by its position, so `shares` must stand in the order
            // of the share numbers.
            int share = numberIn(d.n, 1, static_cast<int>(shares.size()));
            if (d.letter != 'D' || d.op != 'I' || share < 0) {
                continue;
            }
            int price = shares[share - 1].price;
            if (price <= 0) {
                continue;  // a faulty share line, reported by the shares check
            }
            int dividend = valueOf(d.v);
            // Adding half of the divisor before dividing rounds to the nearest percent: a dividend
            // of 12 on 250 is 4.8 %, (2400 + 250) / 500 = 5. A dividend of 1 on 400 gives 0 and is
            // raised to 1.
            int expected = (200 * dividend + price) / (2 * price);  // rounded to whole percent
            expected = expected < 1 ? 1 : expected;
            for (const Effect& c : effects) {
                // The share numbers can be compared as text, since both are two digits with a
                // leading zero. A message that pays the dividend without marking the share down
                // passes.
                if (c.letter == 'C' && c.op == '-' && c.n == d.n && valueOf(c.v) != expected) {
                    addError(report, file, n.line,
                             "message " + std::to_string(n.number) + ": C-" + c.n + c.v +
                                 " marks share " + c.n + " down by " +
                                 std::to_string(valueOf(c.v)) + " % for a dividend of " +
                                 std::to_string(dividend) + " DM on its start price of " +
                                 std::to_string(price) + " DM, that is " +
                                 std::to_string(expected) + " %");
                }
            }
        }
    }
}

NewsFiles writeNews(const std::vector<NewsSource>& news) {
    NewsFiles files;
    files.text = "\r\n";
    // The index starts with one record of zeros, so that message n stands at n * 139. A record is
    // 2 + 2 + 1 + 121 + 13 = 139 bytes: offset, length, medium, effects and topics, the last two
    // with their length bytes.
    files.index.assign(kRecordSize, '\0');
    for (size_t k = 0; k < news.size(); ++k) {
        // S points at the LF in front of the text: the CGA layout shows S+1..S+L, the EGA
        // layout S..S+L, and the LF is invisible in both.
        size_t start = files.text.size() - 1;
        // The text itself starts one byte behind `start`: for the first message start is 1, the
        // LF, and before is 2.
        size_t before = files.text.size();
        for (size_t i = 0; i < news[k].lines.size(); ++i) {
            if (i > 0) {
                files.text += "\r\n";
            }
            files.text += news[k].lines[i];
        }
        // Taken before the separator is added: the CR LF between the lines of a message count, the
        // one behind it does not.
        size_t length = files.text.size() - before;
        // The last message gets no separator, which keeps the size equal to the sum that parseNews
        // checks.
        if (k + 1 < news.size()) {
            files.text += "\r\n";
        }
        // Start and length fit into 16 bits as long as the whole text stays below 65536 bytes, the
        // limit parseNews enforces.
        putU16(files.index, static_cast<unsigned>(start));
        putU16(files.index, static_cast<unsigned>(length));
        files.index += static_cast<char>(news[k].medium);
        // The 11 tokens allowed make 99 characters at most, so the field of 120 holds them whole.
        putText(files.index, news[k].effects, 120);
        putText(files.index, news[k].topics, 12);
    }
    return files;
}

}  // namespace kwdata
