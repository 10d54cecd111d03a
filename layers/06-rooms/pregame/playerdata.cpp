// The PLAYDATA screen: number of players, their names and the number of rounds; the new game files.
#include "gamedata/gamedata.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "pregame/internal.h"
#include "pregame/pregame.h"
#include "screens/screens.h"

namespace pregame {

namespace {

constexpr uint8_t kBlock = 219;  // the full block of the cursor
constexpr int kFieldY = 101;
constexpr int kNamesY = 121;
constexpr int kNameLength = 10;

// One set per layout. The three fields share the line kFieldY, and readGraphicText uses these
// colours for any field it is given. eraseColour has to match the background behind the field,
// because the cursor is removed by painting over it.
struct PlayerDataLayout {
    int16_t playersX;
    int16_t nameX;
    int16_t roundsX;
    int clearRight;   // the bar that clears the name field after each name
    int clearColour;  // ... and its colour
    int textColour;   // typed text and cursor
    int eraseColour;  // the field's background
    int colourAfter;  // the drawing colour readGraphicText leaves behind
};
const PlayerDataLayout kCgaLayout = {.playersX = 100,
                                     .nameX = 225,
                                     .roundsX = 482,
                                     .clearRight = 311,
                                     .clearColour = 1,
                                     .textColour = 0,
                                     .eraseColour = 1,
                                     .colourAfter = 1};
const PlayerDataLayout kEgaLayout = {.playersX = 110,
                                     .nameX = 257,
                                     .roundsX = 500,
                                     .clearRight = 400,
                                     .clearColour = 15,
                                     .textColour = 4,
                                     .eraseColour = 15,
                                     .colourAfter = 1};

const PlayerDataLayout& layoutOf(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
}

// Leaves `colour` as the current drawing colour, so whatever draws next has to set its own.
void drawChar(int x, int y, uint8_t ch, int colour) {
    graph::setColor(colour);
    graph::outTextXY(x, y, std::string(1, static_cast<char>(ch)));
}

// Reads the field until its text is an integer that `accept` turns into a non-zero value.
int readNumberField(GraphicsVariant variant, int16_t x, int16_t maxLength,
                    int (*accept)(const std::string&)) {
    InputField field;
    field.x = x;
    field.y = kFieldY;
    field.maxLength = maxLength;
    // A refused text simply starts a fresh entry; only an accepted value ends the loop. The same
    // field can be used again because readGraphicText empties its text first.
    for (;;) {
        readGraphicText(variant, field);
        int value = accept(field.text);
        if (value != 0) {
            return value;
        }
    }
}

}  // namespace

void readGraphicText(GraphicsVariant variant, InputField& field) {
    const PlayerDataLayout& layout = layoutOf(variant);
    const std::string block(1, static_cast<char>(kBlock));
    graph::setColor(layout.textColour);
    field.text.clear();
    // p is the 1-based cell of the cursor, one more than the length of the text: after AB it is 3
    // and the cursor stands at field.x + 24.
    int p = 1;
    graph::outTextXY(field.x + 1, field.y, " " + block);
    for (;;) {
        keyboard::Key key = keyboard::readKey();
        int cursorX = field.x + 8 * p;
        if (key.ch == 13) {
            drawChar(cursorX, field.y, kBlock, layout.eraseColour);
            graph::setColor(layout.colourAfter);
            return;
        }
        if (key.ch == 8) {
            // At p = 1 there is nothing to delete. With AB typed, p drops from 3 to 2, index 1
            // (the B) leaves the text, and the new cursor block covers the B on the screen.
            if (p > 1) {
                drawChar(cursorX, field.y, kBlock, layout.eraseColour);
                --p;
                field.text.erase(static_cast<size_t>(p - 1), 1);
                drawChar(field.x + 8 * p, field.y, kBlock, layout.textColour);
            }
        } else if (key.ch >= 32 && key.ch <= 126 && p <= field.maxLength) {
            // Exactly maxLength characters get in. The cursor then stands one cell past the last,
            // where only Backspace and Return still act.
            field.text += static_cast<char>(key.ch);
            // The cell still holds the cursor block, which would hide the character, so it is
            // painted in the background colour first.
            drawChar(cursorX, field.y, kBlock, layout.eraseColour);
            drawChar(cursorX, field.y, key.ch, layout.textColour);
            ++p;
            drawChar(field.x + 8 * p, field.y, kBlock, layout.textColour);
        }
    }
}

int playerCountFromText(const std::string& text) {
    int errorPos = 0;
    int value = gamedata::parseInt(text, errorPos);
    // 0 can mean refused because it is no valid count: 3 gives 3, while 0, 5 and x all give 0.
    if (errorPos != 0 || value < 1 || value > maxPlayers) {
        return 0;
    }
    return value;
}

int roundCountFromText(const std::string& text) {
    int errorPos = 0;
    int value = gamedata::parseInt(text, errorPos);
    if (errorPos != 0) {
        return 0;
    }
    // The low byte fits the uint8_t roundCount. The two-character field allows 99 at most, but a
    // typed -1 becomes 255.
    return value & 0xFF;
}

void showPregamePicture(GraphicsVariant variant, const char* name) {
    const std::string path = gameState.programDrive + name;
    screens::showFullPicture(variant,
                             path + (variant == GraphicsVariant::EgaVga ? ".EGA" : ".CGA"));
}

void enterPlayerData(GraphicsVariant variant) {
    const PlayerDataLayout& layout = layoutOf(variant);
    showPregamePicture(variant, "PLAYDATA");

    gameState.playerCount =
        static_cast<uint8_t>(readNumberField(variant, layout.playersX, 1, playerCountFromText));

    InputField name;
    name.x = layout.nameX;
    name.y = kFieldY;
    name.maxLength = kNameLength;
    // Players count from 1, and playerCount must already be stored. Return on an empty field is
    // accepted and gives an empty name.
    for (int i = 1; i <= gameState.playerCount; ++i) {
        readGraphicText(variant, name);
        gameState.players[i].name = name.text.substr(0, kNameLength);
        // Return wipes only the cursor, so the bar has to remove the old name before the next is
        // typed in its place.
        graph::setFillStyle(graph::SolidFill, layout.clearColour);
        graph::bar(223, kFieldY, layout.clearRight, 110);
        graph::setColor(0);
        // The names stand side by side at x = 107, 226, 345 and 464; ten characters of 8 pixels
        // fill 80 of each 119.
        graph::outTextXY(119 * i - 12, kNamesY, gameState.players[i].name);
    }

    gameState.roundCount =
        static_cast<uint8_t>(readNumberField(variant, layout.roundsX, 2, roundCountFromText));

    // The control file says that a game exists, so it comes last: a disk failing before it
    // leaves no control file naming players the player file does not hold.
    gamedata::createPlayerFile();
    gamedata::loadStartShares();
    gamedata::saveShares();
    gamedata::createControlFile();
}

}  // namespace pregame
