// The manual's source: figures put in, pictures and keys listed and checked.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/headless/keyscript.h"
#include "tools/kwmanual/kwmanual.h"

namespace kwmanual {

namespace {

// The texts between `open` and `close`, in order.
std::vector<std::string> between(const std::string& source, const std::string& open,
                                 const std::string& close) {
    std::vector<std::string> found;
    // The search resumes behind each closing mark, so finds never overlap; repeated texts are
    // kept. An opening mark without a closing one ends the search, and the earlier finds still
    // count.
    for (size_t at = source.find(open); at != std::string::npos; at = source.find(open, at)) {
        size_t from = at + open.size();
        size_t end = source.find(close, from);
        if (end == std::string::npos) {
            break;
        }
        found.push_back(source.substr(from, end - from));
        at = end + close.size();
    }
    return found;
}

}  // namespace

// Points group the thousands and a comma starts the decimals: 1234567.5 with one decimal becomes
// "1.234.567,5".
std::string german(double value, int decimals) {
    char buffer[64];
    // The sign is left off here and put back at the end. Otherwise the grouping would count it as
    // a digit and turn -123456 into "-.123.456".
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value < 0 ? -value : value);
    std::string digits = buffer;
    std::string fraction;
    size_t point = digits.find('.');
    if (point != std::string::npos) {
        fraction = "," + digits.substr(point + 1);
        digits = digits.substr(0, point);
    }
    std::string whole;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A point goes in wherever a multiple of three digits remains: in "1234" at i = 1, with
        // three left. The test on i prevents a leading point.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            whole += '.';
        }
        whole += digits[i];
    }
    return (value < 0 ? "-" : "") + whole + fraction;
}

// Only the source is scanned, never the text put in, so a figure's text is not expanded again.
std::string expandFigures(const std::string& source, std::vector<std::string>& errors) {
    std::vector<Figure> known = figures();
    std::string out;
    size_t at = 0;
    for (;;) {
        size_t open = source.find("{{", at);
        if (open == std::string::npos) {
            out += source.substr(at);
            return out;
        }
        size_t close = source.find("}}", open);
        out += source.substr(at, open - at);
        // Without a closing mark the result ends just before the braces, and the rest of the
        // source is not copied.
        if (close == std::string::npos) {
            errors.push_back("an unclosed {{ in line " +
                             std::to_string(1 + std::count(source.begin(), source.begin() +
                                                               static_cast<long>(open), '\n')));
            return out;
        }
        std::string name = source.substr(open + 2, close - open - 2);
        bool found = false;
        for (const Figure& f : known) {
            if (f.name == name) {
                out += f.text;
                found = true;
                break;
            }
        }
        // An unknown name leaves nothing in its place, and the loop goes on, so one run reports
        // every such name.
        if (!found) {
            errors.push_back("no figure " + name + " (line " +
                             std::to_string(1 + std::count(source.begin(), source.begin() +
                                                               static_cast<long>(open), '\n')) +
                             ")");
        }
        at = close + 2;
    }
}

std::vector<std::string> pictureNames(const std::string& source) {
    std::vector<std::string> names;
    for (const std::string& target : between(source, "](bilder/", ")")) {
        // The size test refuses a bare ".png", which would give an empty name.
        // "](bilder/kurs.png)" gives "kurs"; targets with another ending are passed over.
        if (target.size() > 4 && target.compare(target.size() - 4, 4, ".png") == 0) {
            names.push_back(target.substr(0, target.size() - 4));
        }
    }
    return names;
}

std::vector<std::string> keyNames(const std::string& source) {
    return between(source, "<kbd>", "</kbd>");
}

bool keyExists(const std::string& key) {
    // These names are accepted as they stand, without asking the key script parser.
    for (const char* own : {"Alt+Enter", "Ctrl+F4", "Ctrl+F5", "F11", "F12"}) {
        if (key == own) {
            return true;
        }
    }
    // Blanks and quotes would upset the single token built below, so such keys are refused before
    // parsing.
    if (key.empty() || key.find_first_of(" \t\"#") != std::string::npos) {
        return false;
    }
    // A single character, or a name the key scripts know: one key token either way.
    std::string token = key.size() == 1 ? "\"" + key + "\"" : key;
    std::vector<keyscript::Token> tokens;
    std::string error;
    // Parsing alone is not enough: a name may parse as some other kind of token or as several. The
    // parser's error text is dropped, since the caller only learns yes or no.
    return keyscript::parse(token, tokens, error) && tokens.size() == 1 &&
           tokens[0].kind == keyscript::TokenKind::Key;
}

std::string germanKeys(const std::string& text) {
    // Most entries include the closing tag, so "Up" in running text or in a combination stays as
    // it is. "<kbd>Ctrl+" leaves it out to match every combination: "<kbd>Ctrl+F4</kbd>" becomes
    // "<kbd>Strg+F4</kbd>". keyExists knows the untranslated names, so keys have to be checked on
    // the text before this step.
    static const std::pair<const char*, const char*> kLabels[] = {
        {"<kbd>Up</kbd>", "<kbd>\u2191</kbd>"},      {"<kbd>Down</kbd>", "<kbd>\u2193</kbd>"},
        {"<kbd>Left</kbd>", "<kbd>\u2190</kbd>"},    {"<kbd>Right</kbd>", "<kbd>\u2192</kbd>"},
        {"<kbd>PgUp</kbd>", "<kbd>Bild\u2191</kbd>"}, {"<kbd>PgDn</kbd>", "<kbd>Bild\u2193</kbd>"},
        {"<kbd>Del</kbd>", "<kbd>Entf</kbd>"},         {"<kbd>Ctrl+", "<kbd>Strg+"},
    };
    std::string out = text;
    for (const auto& [from, to] : kLabels) {
        std::string f = from;
        for (size_t at = out.find(f); at != std::string::npos; at = out.find(f, at)) {
            out.replace(at, f.size(), to);
            // Moves past the label just inserted, so the search never looks at its own
            // replacement.
            at += std::string(to).size();
        }
    }
    return out;
}

}  // namespace kwmanual
