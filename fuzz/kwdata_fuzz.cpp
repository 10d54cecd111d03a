// The content compiler's readers on any source text: the first byte picks the source kind.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/kwdata/kwdata.h"

// Turns the bytes after the first into a text and runs it through one reader, mostly followed by
// the matching writer, whose result is dropped. Complaints go into a report made anew for each
// input, while the news limits are read once and kept for the whole process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    kwdata::Report report;
    // The shipped media limits, so that news texts meet the checks they meet in the build.
    static const std::vector<kwdata::MediumLimit> limits = [] {
        kwdata::Report r;
        // If the file cannot be opened, the stream yields no characters and the limits come from
        // an empty text.
        std::ifstream in(std::string(KW_SOURCE_DIR) + "/content/media.txt");
        std::string media((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return kwdata::mediumLimits(kwdata::parseMedia("media.txt", media, r));
    }();
    // A first byte of 9 picks the news case, since 9 % 7 = 2.
    switch (data[0] % 7) {
        case 0:
            kwdata::writeShares(kwdata::parseShares("shares.txt", text, report));
            break;
        case 1: {
            auto media = kwdata::parseMedia("media.txt", text, report);
            kwdata::mediumLimits(media);
            break;
        }
        case 2:
            kwdata::writeNews(kwdata::parseNews("news.txt", text, limits, report));
            break;
        case 3:
            kwdata::writeGlossary(kwdata::parseGlossary("glossary.txt", text, report));
            break;
        case 4:
            kwdata::writeQuestions(kwdata::parseQuestions("questions.txt", text, report));
            break;
        case 5:
            kwdata::writePage(kwdata::parsePage("SEITE01.txt", text, report, 1));
            break;
        case 6:
            // effectRecord gets the token only when the check returns an empty result.
            if (kwdata::checkEffectToken(text).empty()) {
                kwdata::effectRecord(text);
            }
            break;
    }
    return 0;
}
