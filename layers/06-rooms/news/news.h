// News and information: the news messages, the glossary info screen, the information pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"

namespace dosfs {
struct File;
}

namespace news {

// Clears the used marks of all 131 messages (every game start, and pickNews after 131 misses).
void clearUsedNews();
// Draws a message not drawn before from MELDUNG.DAT, shows it on its medium (the EGA/VGA
// layout on `page`) and keeps it in gameState.currentNews. Returns tradingAllowed (false only
// for message 97); sets catastrophe for the market crash (message 98, one chance in ten).
bool pickNews(GraphicsVariant variant, uint8_t page, bool& catastrophe);
// The drawing of pickNews without the screen: the message becomes gameState.currentNews and
// gameState.tradingAllowed is returned; nothing is shown.
bool drawNews(bool& catastrophe);
// The number of the message drawNews reads: a message not used in this cycle, the crash only
// with its chance of one in ten; sets gameState.tradingAllowed and `catastrophe`.
int drawNewsNumber(bool& catastrophe);
// A record of MELDUNG.DAT (message n at byte n * newsRecordSize) as a message.
constexpr uint32_t newsRecordSize = 139;
NewsMessage decodeNewsRecord(const uint8_t* bytes);

// The info screen of the current news item's glossary topics (F1 during a turn); returns on
// Esc with the screen as it was.
void showInfoScreen(GraphicsVariant variant);
// The glossary's topic names (CP437), by topic number 1..47; entry 0 is empty.
constexpr int glossaryTopicCount = 47;
extern const char* const glossaryTopics[glossaryTopicCount + 1];
// The topic numbers of a news item's topic field: its first ten characters in two-character
// pieces, at most five; a piece that is no number gives topic 0.
std::vector<int> newsTopics(const std::string& field);
// The explanation lines of a topic from the open INDEX.DAT; none for a missing file (nullptr),
// a topic outside 1..47 or a record the file does not hold.
std::vector<std::string> glossaryLines(dosfs::File* index, int topic);

// The newspaper column (0, 1 or 2) in which each line of a newspaper message starts, as the
// newspaper writes it; -1 for a line without a character. The emphasis marks take no place.
std::vector<int> newspaperLineColumns(const std::vector<std::string>& lines);

// The twenty topics of the information pages (UTF-8), page file n+1 at index n. The content
// compiler checks that each page source starts with its title.
extern const char* const infoPageTopics[20];

// "Infoseiten im Überblick": the topic menu with its two-digit entry, then the chosen page,
// until Esc. Called by the trading screen's Infothek, which switches to text mode before and
// back to graphics after the call; leaves the screen in text mode.
void showInfoPages();
// Shows page file SEITEnn.DAT of programDrive in a 22-line window, paged line by line with
// PgUp/PgDn and printed with P, until Esc. A missing page file is reported on the bottom row.
void showInfoPage(const std::string& topic);

}  // namespace news
