// kwdata: reads the UTF-8 content sources, checks them and writes the game's record files.
#pragma once

#include <string>
#include <vector>

namespace kwdata {

// Everything a run found, as "file:line: message" lines (file level: "file: message").
struct Report {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// One line of shares.txt; label and name already in CP437.
struct ShareSource {
    int number = 0;
    int sector = 0;
    int price = 0;
    std::string label;
    std::string name;
};

// One line of media.txt: the writing area of a news medium (for zeitung: one newspaper column).
struct MediumArea {
    int code = 0;
    std::string name;
    std::string picture;
    int columns = 0;           // characters per line
    int lines = 0;             // lines of the area
    int firstLineColumns = 0;  // characters of the first line (telex: one less); 0 = columns
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Line limits of one medium for news texts, folded from its media.txt lines.
struct MediumLimit {
    std::string name;
    int columns = 0;
    int firstLineColumns = 0;
    int lines = 0;  // for zeitung: 15 per newspaper column times the columns
};

// One message block of news.txt, converted: effects as the 9-character records of MELDUNG.DAT,
// topics as concatenated two-digit numbers, text lines in CP437 with the '*' marks.
struct NewsSource {
    int number = 0;
    int line = 0;      // the "effects:" line of the block (0 when it has none)
    int textLine = 0;  // the source line of the first text line (the lines follow it)
    int medium = 0;
    std::string effects;
    std::string topics;
    std::vector<std::string> lines;
};

struct GlossarySource {
    int topic = 0;
    std::vector<std::string> lines;
};

struct QuestionSource {
    int number = 0;
    std::string correct;
    std::vector<std::string> lines;
};

// The fixed glossary topic names of INDEX.DAT in UTF-8, topic 1..47: the info screen's names.
const std::string& glossaryTopicName(int topic);
// The fund basket: the 20 shares whose start prices add up to 5230.
extern const int kFundBasket[20];

// Parsers: `file` names the source in messages, `text` is its UTF-8 content. Every fault goes
// into `report`; the result holds what could be read (complete only when no error was added).
std::vector<ShareSource> parseShares(const std::string& file, const std::string& text,
                                     Report& report);
std::vector<MediumArea> parseMedia(const std::string& file, const std::string& text,
                                   Report& report);
// Folds the media lines into the limits of media 1..6 (index 0 unused).
std::vector<MediumLimit> mediumLimits(const std::vector<MediumArea>& media);
std::vector<NewsSource> parseNews(const std::string& file, const std::string& text,
                                  const std::vector<MediumLimit>& limits, Report& report);
// Checks the news against the shares' start prices: where a message pays a dividend on a share
// and marks the share down, the markdown must be the dividend in whole percent of the start
// price (at least 1).
void checkDividendMarkdowns(const std::string& file, const std::vector<NewsSource>& news,
                            const std::vector<ShareSource>& shares, Report& report);
// Checks the size words of the news against the moves of the shares they speak of, measured
// from the start prices as the game moves them (a capital increase's markdown included unless
// the clause names the subscription right): "gibt leicht nach" must not stand for -17 %.
void checkSizeWords(const std::string& file, const std::vector<NewsSource>& news,
                    const std::vector<ShareSource>& shares, Report& report);
std::vector<GlossarySource> parseGlossary(const std::string& file, const std::string& text,
                                          Report& report);
// With `page` 1..20 the page's first non-blank line must be its title in the pages' menu.
std::vector<std::string> parsePage(const std::string& file, const std::string& text, Report& report,
                                   int page = 0);
std::vector<QuestionSource> parseQuestions(const std::string& file, const std::string& text,
                                           Report& report);

// Checks one effect token of news.txt (characters 2..7 of an effect record, '_' for a blank);
// returns "" when it is good, else why not.
std::string checkEffectToken(const std::string& token);
// The effect record of a good token: " " + token + "  " with '_' as a blank.
std::string effectRecord(const std::string& token);

// Writers: the exact bytes of the game's files.
std::string writeShares(const std::vector<ShareSource>& shares);  // AKTIERUN.DAT
struct NewsFiles {
    std::string text;   // MELDUNG.TXT
    std::string index;  // MELDUNG.DAT
};
NewsFiles writeNews(const std::vector<NewsSource>& news);
std::string writeGlossary(const std::vector<GlossarySource>& entries);     // INDEX.DAT
std::string writePage(const std::vector<std::string>& lines);              // SEITEnn.DAT
std::string writeQuestions(const std::vector<QuestionSource>& questions);  // FRAGEN.DAT

// Reads every source under contentDir and writes the files into outDir. Strict: any fault or
// missing source writes nothing and fails. Partial: missing or faulty sources are warnings and
// only the files of the good sources are written. Returns the exit code of the tool.
struct Options {
    bool partial = false;
};
int compileContent(const std::string& contentDir, const std::string& outDir, const Options& options,
                   Report& report);

}  // namespace kwdata
