// News and information: the news messages, the glossary info screen, the information pages.
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace news {

// Clears the used marks of all 131 messages (every game start, and pickNews after 131 misses).
void clearUsedNews();
// Draws a message not drawn before from MELDUNG.DAT, shows it on its medium (the EGA/VGA
// layout on `page`) and keeps it in gameState.currentNews. Returns tradingAllowed (false only
// for message 97); sets catastrophe for the market crash (message 98, one chance in ten).
bool pickNews(uint8_t page, bool& catastrophe);

// The info screen of the current news item's glossary topics (F1 during a turn); returns on
// Esc with the screen as it was.
void showInfoScreen(GraphicsVariant variant);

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
