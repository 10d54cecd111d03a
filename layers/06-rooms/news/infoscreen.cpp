// The info screen (F1): the glossary topics of the current news item and their explanations.
#include <algorithm>
#include <vector>

#include "gamedata/gamedata.h"
#include "news/news.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"

namespace news {

// CP437 texts: \x84 ä, \x94 ö, \x81 ü, \x8E Ä, \xE1 ß.
const char* const glossaryTopics[glossaryTopicCount + 1] = {
    "",
    "Aktie",
    "Anleihe",
    "Aufwertung",
    "Bezugsrecht",
    "Bilanz",
    "B\x94rse",
    "B\x94rsenumsatzsteuer",
    "Bondmarkt",
    "Bruttosozialprodukt",
    "Chart",
    "Diskontsatz",
    "Dividende",
    "Dividendenabschlag",
    "Dividendenrendite",
    "Dow-Jones-Index",
    "DVFA-Gewinn / -Formel",
    "Emission",
    "Festverz. Wertpapiere",
    "Freimakler",
    "Handelsbilanz",
    "Hypothekenbank",
    "Hausse",
    "Inflation",
    "Investition",
    "Investmentfonds",
    "Kapitalschnitt",
    "Konjunktur",
    "Kursmakler",
    "Kurswert",
    "Kurszus\x84tze",
    "M1",
    "Nennwert",
    "Nominalzins",
    "Optionsanleihe",
    "Passivierung",
    "Pensionsgesch\x84"
    "ft",
    "Pensionsr\x81"
    "ckstellung",
    "Quellensteuer",
    "Rendite",
    "Rentenmarkt",
    "Restquoten",
    "Rezession",
    "Stammaktie",
    "Tafelgesch\x84"
    "ft",
    "Umlaufverm\x94gen",
    "Verfixen",
    "Kapitalerh\x94hung",
};

namespace {

constexpr int kNameLength = 21;  // the names are padded with blanks to 21 characters
// One count byte and eight lines of 51 bytes: 1 + 8 * 51 = 409. The three constants must change
// together, since glossaryLines finds each line by this arithmetic.
constexpr int kRecordSize = 409;
constexpr int kLineSize = 51;  // text[50]
constexpr int kMaxLines = 8;
// Two characters per topic, so newsTopics reads no more than ten characters of the field.
constexpr int kMaxTopics = 5;
constexpr const char* kIndexFile = "INDEX.DAT";

// What the two layouts do differently.
struct InfoLayout {
    bool clearFirst;          // CGA/Hercules: the covered screen is cleared before the picture
    const char* picture;      // on pictureDrive
    int frameColour;          // rectangles and key line
    int nameColour;           // topic names and explanation lines
    int highlightColour;      // the bar under the selected name
    const char* keyLineText;  // after the down arrow, and after the up arrow
    const char* keyLineTail;
};
// \x19 and \x18 are the down and up arrows of the screen font.
constexpr InfoLayout kCgaLayout{.clearFirst = true,
                                .picture = "INFO.CGA",
                                .frameColour = 1,
                                .nameColour = 1,
                                .highlightColour = 1,
                                .keyLineText =
                                    "\x19 n\x84"
                                    "chste Info       ",
                                .keyLineTail = "\x18 vorherige Info   <ESC> Ende"};
constexpr InfoLayout kEgaLayout{.clearFirst = false,
                                .picture = "INFO.PIC",
                                .frameColour = 5,
                                .nameColour = 13,
                                .highlightColour = 5,
                                .keyLineText =
                                    "\x19 n\x84"
                                    "chste Info   ",
                                .keyLineTail = "\x18 vorherige Info       <ESC> Ende "};

// A topic outside 1..47 becomes 21 blanks, so its entry keeps its place in the list. The equal
// length gives every entry a bar that covers the previous drawing fully.
std::string paddedName(int topic) {
    std::string name = topic >= 1 && topic <= glossaryTopicCount ? glossaryTopics[topic] : "";
    name.resize(kNameLength, ' ');
    return name;
}

// Entries count from 1: entry 1 sits at y 78, entry 5 at 110.
int nameY(int entry) {
    return 70 + 8 * entry;
}

// The bar is nine pixels high but the entries are eight apart, so neighbours share a pixel row.
// The old entry therefore has to be redrawn plain before the new one is highlighted, or the new
// bar would lose its edge row.
void drawName(const InfoLayout& layout, int topic, int entry, bool highlighted) {
    std::string name = paddedName(topic);
    int y = nameY(entry);
    graph::setFillStyle(graph::SolidFill, highlighted ? layout.highlightColour : 0);
    graph::bar(10, y - 1, 10 + graph::textWidth(name), y + 7);
    graph::setColor(highlighted ? 0 : layout.nameColour);
    graph::outTextXY(12, y, name);
}

// Clears the whole text area first, because the next topic may have fewer lines. The area ends at
// y 187, one pixel above the key line's frame; eight lines reach y 72 at most.
void drawExplanation(const InfoLayout& layout, dosfs::File* index, int topic) {
    graph::setFillStyle(graph::SolidFill, 0);
    graph::bar(202, 0, 639, 187);
    graph::setColor(layout.nameColour);
    std::vector<std::string> lines = glossaryLines(index, topic);
    for (size_t i = 0; i < lines.size(); ++i) {
        graph::outTextXY(202, 9 * static_cast<int>(i + 1), lines[i]);
    }
}

}  // namespace

std::vector<int> newsTopics(const std::string& field) {
    std::vector<int> topics;
    std::string text = field.substr(0, 2 * kMaxTopics);
    // An odd last character is dropped: "05123" yields the pieces "05" and "12". An empty field
    // yields no topics, which showInfoScreen answers with the refusal signal.
    for (size_t k = 0; k + 1 < text.size(); k += 2) {
        int errorPos = 0;
        int16_t n = gamedata::parseInt(text.substr(k, 2), errorPos);
        // A piece that does not parse still takes an entry, so the later topics keep their
        // positions.
        topics.push_back(errorPos == 0 ? n : 0);
    }
    return topics;
}

std::vector<std::string> glossaryLines(dosfs::File* index, int topic) {
    std::vector<std::string> lines;
    if (index == nullptr || topic < 1 || topic > glossaryTopicCount) {
        return lines;
    }
    uint8_t record[kRecordSize];
    uint32_t done = 0;
    // Topic 1 starts at byte 0, topic 47 at 409 * 46 = 18814. A short read may still report ioOk,
    // so the byte count is checked as well.
    if (dosfs::seek(*index, static_cast<uint32_t>(kRecordSize * (topic - 1))) != dosfs::ioOk ||
        dosfs::read(*index, record, kRecordSize, &done) != dosfs::ioOk || done < kRecordSize) {
        return lines;
    }
    // Both clamps keep the reads inside the record whatever its bytes say: the eighth line starts
    // at 1 + 51 * 7 = 358 and its fiftieth character is byte 408, the last one.
    int count = std::min<int>(record[0], kMaxLines);
    for (int i = 0; i < count; ++i) {
        const uint8_t* line = record + 1 + kLineSize * i;
        int length = std::min<int>(line[0], kLineSize - 1);
        lines.emplace_back(reinterpret_cast<const char*>(line + 1), length);
    }
    return lines;
}

void showInfoScreen(GraphicsVariant variant) {
    const InfoLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
    std::vector<int> topics = newsTopics(gameState.currentNews.topics);
    // Tested before the overlay is opened, so this return has nothing to restore.
    if (topics.empty()) {
        screens::refusalSignal(variant);
        return;
    }

    screens::Overlay overlay = screens::openOverlay(variant);
    if (layout.clearFirst) {
        graph::clearViewPort();
    }
    screens::drawPicture(variant, gameState.pictureDrive + layout.picture);
    graph::setColor(layout.frameColour);
    graph::rectangle(0, 0, 190, 199);
    graph::rectangle(195, 188, 639, 199);
    graph::outTextXY(200, 190, std::string(layout.keyLineText) + layout.keyLineTail);
    screens::showDrawnPage(variant);
    int count = static_cast<int>(topics.size());
    for (int k = 1; k <= count; ++k) {
        // All names are drawn plain once; afterwards the loop touches only the entry it leaves and
        // the one it enters.
        drawName(layout, topics[k - 1], k, false);
    }

    // A missing INDEX.DAT leaves every explanation empty instead of failing.
    dosfs::File file;
    bool haveIndex =
        dosfs::open(file, gameState.programDrive + kIndexFile, dosfs::ReadOnly) == dosfs::ioOk;
    // Counts from 1 like the entries on the screen, hence the - 1 at each access to topics.
    int selected = 1;
    for (;;) {
        drawName(layout, topics[selected - 1], selected, true);
        drawExplanation(layout, haveIndex ? &file : nullptr, topics[selected - 1]);
        uint8_t scan = 0;
        // Other keys are swallowed here, so they cause no redrawing.
        do {
            scan = screens::readKeyScan().scan;
        } while (scan != keyboard::ScanEsc && scan != keyboard::ScanUp &&
                 scan != keyboard::ScanDown);
        // Must run before `selected` changes, as it takes the bar off the entry being left.
        drawName(layout, topics[selected - 1], selected, false);
        if (scan == keyboard::ScanEsc) {
            break;
        }
        if (scan == keyboard::ScanUp) {
            // The selection stops at both ends instead of wrapping; at an end the same entry is
            // simply drawn again.
            selected = std::max(1, selected - 1);
        } else {
            selected = std::min(count, selected + 1);
        }
    }
    // The file stays open for the whole dialog because each selection reads its record anew.
    if (haveIndex) {
        dosfs::close(file);
    }

    screens::closeOverlay(overlay);
}

}  // namespace news
