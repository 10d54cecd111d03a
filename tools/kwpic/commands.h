// The commands of the kwpic tool; each takes the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace kwpic {

using Args = std::vector<std::string>;

int cmdPng(const Args& args);      // png FILE OUT.png: decode with the game's decoder
int cmdStandin(const Args& args);  // standin DIR: simple stand-in pictures and data
int cmdRender(const Args& args);   // render OUTDIR: every picture of pictures/
int cmdSheet(const Args& args);    // sheet OUT.png: contact sheet of every picture, both layouts
int cmdOverlay(const Args& args);  // overlay NAME OUT.png: the game's drawing areas on a picture

}  // namespace kwpic
