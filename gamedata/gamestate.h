// The process-wide game state: start-up fields, game records and counters, news state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The two graphics layouts of every game screen.
enum class GraphicsVariant { CgaHercules, EgaVga };

struct GameState {
    // Start-up (filled from the command line).
    std::string programDrive;   // e.g. "C:"
    std::string pictureDrive;
    bool hardDiskInstall = false;
    bool singleDiskInstall = false;
    int16_t cardCode = 0;       // 1 CGA, 3 EGA/VGA, 7 Hercules, 0 none
    int16_t graphMode = 0;
    uint8_t activePage = 0;
    bool soundOn = true;
    std::vector<uint8_t> newsText;  // MELDUNG.TXT

    // The game records, counters and news state follow (game data, rounds, news).
};

extern GameState gameState;

inline GraphicsVariant graphicsVariant() {
    return gameState.cardCode == 3 ? GraphicsVariant::EgaVga : GraphicsVariant::CgaHercules;
}
