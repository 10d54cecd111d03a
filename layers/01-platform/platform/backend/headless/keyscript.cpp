// Parsing key scripts into keys, waits, screenshots, disk changes, closes and signals.
#include "platform/backend/headless/keyscript.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/cp437.h"
#include "platform/keymap.h"

namespace keyscript {

namespace {

// Takes one word that parse cut at whitespace. The prefixes are tried first and whatever matches
// none of them is looked up as a key name, so "disk:" or "disk:AB" is reported as an unknown key.
// A token is appended only once its word has passed every check.
bool parseWord(const std::string& word, int line, std::vector<Token>& tokens, std::string& error) {
    Token t;
    t.line = line;
    if (word.compare(0, 5, "wait:") == 0) {
        // The digit test refuses the signs that strtoul would accept, and eight characters are
        // enough for the limit 86400000 while keeping the number far from overflow. Leading zeros
        // count towards the eight.
        std::string n = word.substr(5);
        // At most a virtual day, so that the 32-bit clock cannot wrap.
        if (n.empty() || n.size() > 8 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::strtoul(n.c_str(), nullptr, 10) > 86400000ul) {
            error = "line " + std::to_string(line) + ": bad wait '" + word + "'";
            return false;
        }
        t.kind = TokenKind::Wait;
        t.waitMs = static_cast<unsigned>(std::strtoul(n.c_str(), nullptr, 10));
    } else if (word.compare(0, 5, "shot:") == 0) {
        t.kind = TokenKind::Shot;
        t.name = word.substr(5);
        // writeShot puts the name into a path below the shot folder, so only letters, digits, '-'
        // and '_' pass; a slash or a dot is refused, and so is an empty name.
        bool plain = !t.name.empty();
        for (char c : t.name) {
            plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
        }
        if (!plain) {
            error = "line " + std::to_string(line) + ": bad shot name '" + word + "'";
            return false;
        }
    } else if (word.compare(0, 5, "disk:") == 0 && word.size() == 6 &&
               std::isalpha(static_cast<unsigned char>(word[5]))) {
        t.kind = TokenKind::Disk;
        t.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(word[5])));
    } else if (word == "close") {
        t.kind = TokenKind::Close;
    } else if (word.compare(0, 7, "signal:") == 0) {
        t.kind = TokenKind::Signal;
        t.name = word.substr(7);
        if (t.name != "TERM" && t.name != "HUP" && t.name != "INT") {
            error = "line " + std::to_string(line) + ": bad signal '" + word +
                    "' (signal:TERM, signal:HUP or signal:INT)";
            return false;
        }
    } else {
        t.kind = TokenKind::Key;
        if (!keymap::keyForName(word, t.key)) {
            error = "line " + std::to_string(line) + ": unknown key '" + word + "'";
            return false;
        }
    }
    tokens.push_back(t);
    return true;
}

// The name a script uses for a key that does not simply type its character ("" when none).
std::string keyName(const keyboard::Key& key) {
    // Filled on the first call and kept. Names that keymap does not know are dropped, so a name
    // returned from here can be read back by parseWord.
    static std::vector<std::pair<std::string, keyboard::Key>> names;
    if (names.empty()) {
        std::vector<std::string> all = {"Esc",  "Enter", "Backspace", "Tab",  "Space", "Quote",
                                        "Home", "Up",    "PgUp",      "Left", "Right", "End",
                                        "Down", "PgDn",  "Ins",       "Del"};
        for (const char* prefix : {"", "Shift+", "Ctrl+", "Alt+"}) {
            for (int n = 1; n <= 10; ++n) {
                all.push_back(prefix + std::string("F") + std::to_string(n));
            }
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            all.push_back(std::string("Ctrl+") + c);
            all.push_back(std::string("Alt+") + c);
        }
        for (char d = '0'; d <= '9'; ++d) {
            all.push_back(std::string("Pad") + d);
        }
        for (const std::string& n : all) {
            keyboard::Key k{};
            if (keymap::keyForName(n, k)) {
                names.emplace_back(n, k);
            }
        }
    }
    // Character and scan code must both match. If two names stand for the same key, the one
    // entered first wins.
    for (const auto& [name, k] : names) {
        if (k.ch == key.ch && k.scan == key.scan) {
            return name;
        }
    }
    return "";
}

// True when "text" reproduces the key: a printable character typed by its own key.
bool typedAsText(const keyboard::Key& key) {
    // parse rebuilds quoted text through keyForChar, so the scan code has to agree too; a key
    // giving the same character from another place on the keyboard must go out by name. The quote
    // is excluded because it would end the string, which knows no escape.
    keyboard::Key typed = keymap::keyForChar(key.ch);
    return key.ch >= 32 && key.ch != '"' && typed.scan != 0 && typed.scan == key.scan;
}

}  // namespace

std::string write(const std::vector<Token>& tokens) {
    std::string out;
    bool inText = false;
    // Run before anything that is not a continuation of the open string: it closes that string and
    // puts a space between tokens, except at the start of a line. The keys a, b and Enter give
    // "ab", a space, then Enter and a line break.
    auto separate = [&]() {
        if (inText) {
            out += '"';
            inText = false;
        }
        if (!out.empty() && out.back() != '\n') {
            out += ' ';
        }
    };
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Key && typedAsText(t.key)) {
            if (!inText) {
                separate();
                out += '"';
                inText = true;
            }
            // The key holds a CP437 byte while scripts are UTF-8, so one character may add several
            // bytes.
            out += cp437::toUtf8(std::string(1, static_cast<char>(t.key.ch)));
            continue;
        }
        separate();
        switch (t.kind) {
            case TokenKind::Key: {
                std::string name = keyName(t.key);
                if (name.empty()) {
                    // The line break is needed here, as a comment runs to the end of its line and
                    // would swallow the next token. Reading the script back skips this key.
                    out += "# a key without a name: character " + std::to_string(t.key.ch) +
                           ", scan code " + std::to_string(t.key.scan) + "\n";
                } else {
                    out += name;
                    if (name == "Enter" || name == "Esc") {
                        out += '\n';
                    }
                }
                break;
            }
            case TokenKind::Wait:
                out += "wait:" + std::to_string(t.waitMs);
                break;
            case TokenKind::Shot:
                out += "shot:" + t.name + "\n";
                break;
            case TokenKind::Disk:
                out += std::string("disk:") + t.drive + "\n";
                break;
            case TokenKind::Close:
                out += "close\n";
                break;
            case TokenKind::Signal:
                out += "signal:" + t.name + "\n";
                break;
        }
    }
    // A string still open after the last token gets its closing quote here, since separate runs
    // only when another token follows.
    if (inText) {
        out += '"';
    }
    if (!out.empty() && out.back() != '\n') {
        out += '\n';
    }
    return out;
}

// Replaces the contents of tokens. On failure the tokens read before the bad one stay in it, so
// the caller must go by the result.
bool parse(const std::string& script, std::vector<Token>& tokens, std::string& error) {
    tokens.clear();
    int line = 1;
    size_t i = 0;
    while (i < script.size()) {
        char c = script[i];
        // Tested ahead of isspace, which also accepts a line break, because the line number has to
        // advance here.
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#') {
            // Stops in front of the line break so that the main loop counts it.
            while (i < script.size() && script[i] != '\n') {
                ++i;
            }
        } else if (c == '"') {
            size_t end = script.find('"', i + 1);
            if (end == std::string::npos) {
                // The line named is the one where the text opens, as its inner line breaks are
                // counted only after it has been converted.
                error = "line " + std::to_string(line) + ": text without its closing quote";
                return false;
            }
            std::string text;
            uint32_t bad = 0;
            if (!cp437::fromUtf8(script.substr(i + 1, end - i - 1), text, &bad)) {
                error = "line " + std::to_string(line) + ": a character the PC cannot type";
                return false;
            }
            for (unsigned char ch : text) {
                Token t;
                t.kind = TokenKind::Key;
                t.key = keymap::keyForChar(ch);
                t.line = line;
                tokens.push_back(t);
                // A line break inside the quotes becomes a token like the other characters. It is
                // counted here because i then jumps past the whole string.
                if (ch == '\n') {
                    ++line;
                }
            }
            i = end + 1;
        } else {
            size_t start = i;
            // Only whitespace ends a word, so a '#' or a quote inside it belongs to it: "Enter#x"
            // is looked up as one key name. After a closing quote, however, the next word may
            // follow without a space.
            while (i < script.size() && !std::isspace(static_cast<unsigned char>(script[i]))) {
                ++i;
            }
            if (!parseWord(script.substr(start, i - start), line, tokens, error)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace keyscript
