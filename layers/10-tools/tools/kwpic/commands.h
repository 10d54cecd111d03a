// The commands of the kwpic tool; each takes the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace kwpic {

using Args = std::vector<std::string>;

int cmdPng(const Args& args);      // png FILE OUT.png: decode with the game's decoder
int cmdStandin(const Args& args);  // standin DIR: simple stand-in pictures and data
// render OUTDIR [--shares FILE]: every picture in both layouts as NAME.EGA/.PIC and NAME.CGA
// (the trading floor's labels from the shares source, default content/shares.txt).
int cmdRender(const Args& args);
// sheet OUT.png [NAME...] [--shares FILE]: contact sheet of every (or the named) picture, both
// layouts, the two-colour one in the palette it is shown under (MENU in both).
int cmdSheet(const Args& args);
// overlay NAME OUT.png [--shares FILE]: the picture at double size with the game's drawing areas
// outlined, sample texts at full width and every pixel that breaks a background rule in red.
int cmdOverlay(const Args& args);

}  // namespace kwpic
