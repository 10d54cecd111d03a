// Key scripts: the tokens that drive a headless run.
#pragma once

#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace keyscript {

enum class TokenKind { Key, Wait, Shot, Disk, Close, Signal };

struct Token {
    TokenKind kind;
    keyboard::Key key{0, 0};
    unsigned waitMs = 0;
    std::string name;  // shot name; signal: TERM, HUP or INT
    char drive = 0;    // disk:X
    int line = 0;
};

// Parses a script: "text" types characters, key names, wait:MS, shot:NAME, disk:X, close (the
// user closes the window), signal:TERM|HUP|INT (the program gets that signal), # comments.
// Text is UTF-8 and typed as CP437. False with "line N: ..." in `error` for a bad token.
bool parse(const std::string& script, std::vector<Token>& tokens, std::string& error);

// Writes tokens as a script that parses back to them: keys that type their character as
// "text" (one string for a run without waits between), other keys by name, wait:MS, shot:NAME,
// disk:X, close, signal:NAME; a line ends after Enter, Esc and every token that is not a key. A key
// that has neither becomes a comment.
std::string write(const std::vector<Token>& tokens);

}  // namespace keyscript
