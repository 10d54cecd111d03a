// The player's manual: its figures taken from the game's rules, and the checks of its source.
#pragma once

#include <string>
#include <vector>

namespace kwmanual {

struct Figure {
    std::string name;  // as written in the source: {{name}}
    std::string text;  // as the manual shows it, in German notation ("1,5 %", "10.000 DM")
};

// Every figure the manual may name, each read from the game's rule constants or measured by
// running the rule it describes on a small game state.
std::vector<Figure> figures();

// German notation of a number: thousands with '.', decimals with ','.
std::string german(double value, int decimals);

// The source with every {{name}} replaced by its figure. Unknown names are added to `errors`
// with their line.
std::string expandFigures(const std::string& source, std::vector<std::string>& errors);

// The pictures the source names: the NAME of every ![...](bilder/NAME.png), in order.
std::vector<std::string> pictureNames(const std::string& source);

// The keys the source names: the text of every <kbd>...</kbd>, in order.
std::vector<std::string> keyNames(const std::string& source);

// True when the program has the key: a key-script name (Esc, F1, Ctrl+F1, Alt+X ...), a single
// character a PC key types, or a key of the window (Alt+Enter, Ctrl+F4, Ctrl+F5, F11, F12).
bool keyExists(const std::string& key);

// The keys as a German keyboard labels them: arrows for Up, Down, Left and Right, Bild↑ and
// Bild↓, Strg for Ctrl, Entf for Del.
std::string germanKeys(const std::string& text);

// Writes the game files of a saved game into the drive folder `dir` (which holds the disks'
// files): two players in round 3, Anna next, under half her starting capital, holding a share
// at 20 DM (cut after the news), Bernd one at 1200 DM (split). False with `error` when the files
// cannot be written.
bool writeBoardsGame(const std::string& dir, std::string& error);

}  // namespace kwmanual
