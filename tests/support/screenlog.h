// What a graphic screen drew, for tests: the texts it wrote (from the text log) and PNG shots.
#pragma once

#include <string>
#include <vector>

namespace screenlog {

// One text put on a graphics page (absolute page position, CP437 text).
struct Text {
    int page = 0;
    int x = 0;
    int y = 0;
    int colour = 0;
    int font = 0;
    std::string text;
};

// Starts logging the texts drawn from now on (into a temporary file).
void start();
// Stops logging and returns the texts drawn since start().
std::vector<Text> stop();
// The texts drawn at (x, y), in drawing order.
std::vector<Text> at(const std::vector<Text>& texts, int x, int y);
// The last text drawn at (x, y), or "" when none was.
std::string lastAt(const std::vector<Text>& texts, int x, int y);

// Checks the visual page against the golden shot <name> of the goldens::Set that lives, if one
// does, and writes it as <folder>/<name>.png (scaled for a look) when the environment variable
// KW_TEST_SHOTS names a folder.
void shot(const std::string& name);

}  // namespace screenlog
