// The words of a news text against its effects: a size word must fit the move of the shares it
// speaks of, and a sector effect needs a text that speaks of the sector.
#include <cmath>
#include <cstdlib>

#include "gamedata/gamedata.h"
#include "gamedata/gamestate.h"
#include "market/market.h"
#include "platform/cp437.h"
#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

// A size word and the move it stands for, in whole percent of the start price. `words` is a
// phrase of folded words (see fold); a trailing '*' lets the last word go on ("deutlich*"
// also takes "deutlichen"). The table of content/README.md lists the same words.
struct SizeWord {
    const char* words;
    int least;
    int most;
};
const SizeWord kSizeWords[] = {
    {"leicht", 1, 5},          {"etwas", 1, 5},         {"unter druck", 2, 10},
    {"deutlich*", 5, 15},      {"kraeftig*", 8, 25},    {"stark", 8, 25},
    {"staerker", 8, 25},       {"bricht ein", 15, 100}, {"brechen ein", 15, 100},
    {"eingebrochen", 15, 100}, {"stuerz*", 15, 100},
};

// Words that speak of a share's price. A word ending in "werte" or a compound ending in
// "aktien" ("Stahlwerte", "Bankaktien") speaks of a group of shares.
const char* const kShareWords[] = {"aktie", "aktien", "kurs", "papiere", "titel"};

// "Wert" as a share ("Der Wert gibt leicht nach"), not as in "an Wert verlieren": phrases of
// folded words, as in kSizeWords.
const char* const kValuePhrases[] = {"der wert", "die werte", "dieser wert", "diese werte"};

// Phrases that speak of the market as a whole ("In Frankfurt wird mit Abschlaegen gerechnet"):
// such a clause is measured against the shares the market and sector effects move. A telex's
// place line ("FRANKFURT - ...") is not meant.
const char* const kMarketPhrases[] = {"in frankfurt", "boerse",     "boersen",
                                      "kurse",        "abschlaege", "abschlaegen"};

// An adjective's endings: "ein kraeftiges Neugeschaeft" speaks of the business, "legt kraeftig
// zu" of the move.
bool adjectiveEnding(const std::string& rest) {
    return rest == "e" || rest == "en" || rest == "er" || rest == "es" || rest == "em";
}

// Words that speak of a sector, by sector number (folded, whole words); "branche" speaks of
// any. A compound cut before "und" keeps its hyphen ("Bank-, Computer- und Industriewerte").
const char* const kSectorWords[gamedata::sectorCount + 1][8] = {
    {},
    {"autowerte", "verkehrswerte", "autoaktien", "fluggesellschaften"},
    {"banken", "bankwerte", "bankaktien", "bank-"},
    {"chemiewerte", "pharmawerte", "chemieaktien", "chemie-", "chemische", "pharmabranche"},
    {"computerwerte", "computeraktien", "computer-", "computerbranche"},
    {"handelswerte", "einzelhandel", "handelsketten", "warenhaeuser"},
    {"stahlwerte", "stahlaktien", "stahlkocher", "stahlindustrie", "stahl"},
    {"versicherer", "versicherungswerte", "versicherungsaktien"},
    {"industriewerte", "industrieaktien", "maschinenbau"},
};

// CP437 text in lower case with the umlauts spelt out, as the telex writes them: "Kräftig" and
// "KRAEFTIG" fold alike.
std::string fold(const std::string& text) {
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case 0x84:
            case 0x8E:
                out += "ae";
                break;
            case 0x94:
            case 0x99:
                out += "oe";
                break;
            case 0x81:
            case 0x9A:
                out += "ue";
                break;
            case 0xE1:
                out += "ss";
                break;
            default:
                out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : ch;
        }
    }
    return out;
}

bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

bool isLower(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || u == 0x84 || u == 0x94 || u == 0x81 || u == 0xE1;
}

// A word of the folded text and the text line (from 0) it starts on.
struct Word {
    std::string text;
    int line = 0;
};

// The clauses of a message: its text joined (a word broken at a line end put together again),
// split after . ! ? ; : and , and cut into words.
std::vector<std::vector<Word>> clausesOf(const std::vector<std::string>& lines) {
    std::vector<std::vector<Word>> clauses(1);
    std::string word;
    int wordLine = 0;
    auto endWord = [&]() {
        size_t k = word.find_first_not_of('-');
        if (k != std::string::npos) {
            clauses.back().push_back({word.substr(k), wordLine});
        }
        word.clear();
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string plain;
        for (char c : lines[i]) {
            if (c != '*') {
                plain += c;
            }
        }
        // "Konjunk-" before "tur": one word. "Nord-" before "und", or any telex line, keeps its
        // hyphen and ends the word.
        bool broken = plain.size() > 1 && plain.back() == '-' && i + 1 < lines.size() &&
                      !lines[i + 1].empty() && isLower(lines[i + 1][0]);
        if (broken) {
            plain.pop_back();
        }
        std::string folded = fold(plain);
        for (size_t k = 0; k < folded.size(); ++k) {
            char c = folded[k];
            if (isWordChar(c)) {
                if (word.empty()) {
                    wordLine = static_cast<int>(i);
                }
                word += c;
                continue;
            }
            endWord();
            bool atEnd = k + 1 == folded.size() || folded[k + 1] == ' ';
            if ((c == '.' || c == '!' || c == '?' || c == ';' || c == ':' || c == ',') && atEnd &&
                !clauses.back().empty()) {
                clauses.emplace_back();
            }
        }
        if (!broken) {
            endWord();
        }
    }
    endWord();
    return clauses;
}

// True when the phrase (blank-separated folded words, a trailing '*' for a longer last word)
// starts at word `at` of the clause.
bool phraseAt(const std::vector<Word>& clause, size_t at, const std::string& phrase) {
    std::vector<std::string> parts = words(phrase);
    if (at + parts.size() > clause.size()) {
        return false;
    }
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& p = parts[k];
        const std::string& w = clause[at + k].text;
        bool open = !p.empty() && p.back() == '*';
        std::string stem = open ? p.substr(0, p.size() - 1) : p;
        if (open ? w.compare(0, stem.size(), stem) != 0 : w != stem) {
            return false;
        }
    }
    return true;
}

bool endsWith(const std::string& w, const std::string& tail) {
    return w.size() > tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
}

// The first word of a share's full name, folded: how the texts name the company.
std::string companyWord(const ShareSource& share) {
    std::string name = fold(share.name);
    size_t end = 0;
    while (end < name.size() && isWordChar(name[end])) {
        ++end;
    }
    return name.substr(0, end);
}

// The price of every share after the message's share effects, from the start prices, as the
// game's effect engine moves them. Without `rights` a capital increase takes nothing off.
std::vector<int> pricesAfter(const std::string& effects, const std::vector<ShareSource>& shares,
                             bool rights) {
    std::string records;
    for (size_t k = 0; k + 9 <= effects.size(); k += 9) {
        char letter = effects[k + 1];
        char op = effects[k + 2];
        bool moves = letter == 'A' || letter == 'B' || letter == 'C' ||
                     (letter == 'E' && op == 'A') || (letter == 'V' && rights);
        if (moves) {
            records += effects.substr(k, 9);
        }
    }
    auto kept = gameState.shares;
    uint8_t players = gameState.playerCount;
    gameState.playerCount = 0;  // a capital increase books no holdings
    for (const ShareSource& s : shares) {
        if (s.number >= 1 && s.number <= shareCount) {
            gameState.shares[s.number].price = static_cast<int16_t>(s.price);
        }
    }
    market::applyEffects(0, records);
    std::vector<int> prices(shares.size() + 1, 0);
    for (const ShareSource& s : shares) {
        if (s.number >= 1 && s.number <= shareCount) {
            prices[s.number] = gameState.shares[s.number].price;
        }
    }
    gameState.shares = kept;
    gameState.playerCount = players;
    return prices;
}

// Shares a message moves one by one (C, EA, V), as opposed to its market and sector effects.
std::vector<bool> singlyMoved(const std::string& effects, size_t count) {
    std::vector<bool> single(count + 1, false);
    for (size_t k = 0; k + 9 <= effects.size(); k += 9) {
        char letter = effects[k + 1];
        char op = effects[k + 2];
        if (letter == 'C' || (letter == 'E' && op == 'A') || letter == 'V') {
            int n = std::atoi(effects.substr(k + 3, 2).c_str());
            if (n >= 1 && n <= static_cast<int>(count)) {
                single[n] = true;
            }
        }
    }
    return single;
}

// True when the effects hold a capital increase of share `share`.
bool hasRights(const std::string& effects, int share) {
    for (size_t k = 0; k + 9 <= effects.size(); k += 9) {
        if (effects[k + 1] == 'V' && std::atoi(effects.substr(k + 3, 2).c_str()) == share) {
            return true;
        }
    }
    return false;
}

std::string percentText(double p) {
    long tenths = std::lround(p * 10.0);
    std::string sign = tenths < 0 ? "-" : "+";
    tenths = std::labs(tenths);
    return sign + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " %";
}

}  // namespace

void checkSizeWords(const std::string& file, const std::vector<NewsSource>& news,
                    const std::vector<ShareSource>& shares, Report& report) {
    std::vector<std::string> companies(shares.size() + 1);
    for (const ShareSource& s : shares) {
        if (s.number >= 1 && s.number <= static_cast<int>(shares.size())) {
            companies[s.number] = companyWord(s);
        }
    }
    for (const NewsSource& n : news) {
        std::vector<std::vector<Word>> clauses = clausesOf(n.lines);
        std::vector<int> full = pricesAfter(n.effects, shares, true);
        std::vector<int> exRights;  // computed when a clause names the subscription right
        std::vector<bool> single = singlyMoved(n.effects, shares.size());
        std::vector<bool> named(shares.size() + 1, false);
        for (const std::vector<Word>& clause : clauses) {
            for (const Word& w : clause) {
                for (size_t s = 1; s < companies.size(); ++s) {
                    named[s] = named[s] || (!companies[s].empty() && w.text == companies[s]);
                }
            }
        }
        for (const std::vector<Word>& clause : clauses) {
            const SizeWord* size = nullptr;
            int sizeLine = 0;
            bool sizeAdjective = false;
            bool shareWord = false;
            bool groupWord = false;
            bool marketWord = false;
            bool rights = false;
            std::vector<bool> inClause(shares.size() + 1, false);
            bool clauseNames = false;
            for (size_t k = 0; k < clause.size(); ++k) {
                const std::string& w = clause[k].text;
                for (const SizeWord& sw : kSizeWords) {
                    if (size == nullptr && phraseAt(clause, k, sw.words)) {
                        size = &sw;
                        sizeLine = clause[k].line;
                        std::string stem = words(sw.words).back();
                        stem = stem.substr(0, stem.find('*'));
                        const std::string& last = clause[k + words(sw.words).size() - 1].text;
                        sizeAdjective = adjectiveEnding(last.substr(stem.size()));
                    }
                }
                for (const char* s : kShareWords) {
                    shareWord = shareWord || w == s;
                }
                for (const char* v : kValuePhrases) {
                    shareWord = shareWord || phraseAt(clause, k, v);
                }
                groupWord = groupWord || endsWith(w, "werte") || endsWith(w, "aktien");
                for (const char* m : kMarketPhrases) {
                    marketWord = marketWord || phraseAt(clause, k, m);
                }
                rights = rights || w.compare(0, 11, "bezugsrecht") == 0;
                for (size_t s = 1; s < companies.size(); ++s) {
                    if (!companies[s].empty() && w == companies[s]) {
                        inClause[s] = true;
                        clauseNames = true;
                    }
                }
            }
            // A clause that only names a company is measured when the size word tells how
            // it moves ("Dialogix faellt leicht"), not when it qualifies a thing of the
            // company's ("erwartet ein kraeftiges Neugeschaeft").
            bool companyMove = clauseNames && !sizeAdjective;
            if (size == nullptr || !(shareWord || groupWord || marketWord || companyMove)) {
                continue;
            }
            // The shares the clause speaks of: those it names; for a group or market word the
            // shares only the market and sector effects move; else the single shares of the
            // message (those its text names, if any), and without such the whole move.
            std::vector<int> measured;
            auto take = [&](auto pick) {
                for (size_t s = 1; s < full.size() && s <= shares.size(); ++s) {
                    if (pick(s)) {
                        measured.push_back(static_cast<int>(s));
                    }
                }
            };
            auto moved = [&](size_t s) { return full[s] != shares[s - 1].price || single[s]; };
            bool anySingleNamed = false;
            for (size_t s = 1; s <= shares.size(); ++s) {
                anySingleNamed = anySingleNamed || (single[s] && named[s]);
            }
            if (clauseNames) {
                take([&](size_t s) { return inClause[s]; });
            }
            if (measured.empty() && (groupWord || marketWord) && !shareWord) {
                take([&](size_t s) { return moved(s) && !single[s]; });
            }
            if (measured.empty()) {
                take([&](size_t s) { return single[s] && (named[s] || !anySingleNamed); });
            }
            if (measured.empty()) {
                take(moved);
            }
            std::string phrase = size->words;
            phrase = phrase.substr(0, phrase.find('*'));
            std::string range =
                size->most >= 100 ? " % or more" : " to " + std::to_string(size->most) + " %";
            std::string where = "message " + std::to_string(n.number) + ": \"" + phrase + "\" (" +
                                std::to_string(size->least) + range + " of the start price)";
            int line = n.textLine > 0 ? n.textLine + sizeLine : n.line;
            if (measured.empty()) {
                addError(report, file, line,
                         where + " speaks of a share's move, the message moves no share");
                continue;
            }
            if (rights && exRights.empty()) {
                exRights = pricesAfter(n.effects, shares, false);
            }
            const std::vector<int>& after = rights ? exRights : full;
            for (int s : measured) {
                int start = shares[static_cast<size_t>(s - 1)].price;
                double change = 100.0 * (after[static_cast<size_t>(s)] - start) / start;
                long whole = std::lround(std::fabs(change));
                if (whole < size->least || whole > size->most) {
                    std::string why = rights ? ", the subscription right's markdown aside"
                                      : hasRights(n.effects, s)
                                          ? ", the capital increase's markdown included"
                                          : "";
                    addError(report, file, line,
                             where + " does not fit share " + std::to_string(s) + " " +
                                 cp437::toUtf8(shares[static_cast<size_t>(s - 1)].name) +
                                 ", which moves by " + percentText(change) +
                                 " from its start price of " + std::to_string(start) + " DM" + why);
                    break;
                }
            }
        }
    }
}

void checkSectorEffects(const std::string& file, const NewsSource& n, Report& report) {
    std::vector<std::vector<Word>> clauses = clausesOf(n.lines);
    for (size_t k = 0; k + 9 <= n.effects.size(); k += 9) {
        if (n.effects[k + 1] != 'B' || n.effects[k + 2] != '-') {
            continue;
        }
        int sector = std::atoi(n.effects.substr(k + 3, 2).c_str());
        if (sector < 1 || sector > gamedata::sectorCount) {
            continue;  // refused by the effect check
        }
        bool spoken = false;
        for (const std::vector<Word>& clause : clauses) {
            for (const Word& w : clause) {
                spoken = spoken || w.text == "branche" || w.text == "branchen";
                for (const char* s : kSectorWords[sector]) {
                    spoken = spoken || (s != nullptr && w.text == s);
                }
            }
        }
        if (!spoken) {
            std::string token = n.effects.substr(k + 1, 6);
            for (char& c : token) {
                c = c == ' ' ? '_' : c;
            }
            std::string name = trim(gamedata::sectorTable[static_cast<size_t>(sector)].name);
            addError(report, file, n.line,
                     "message " + std::to_string(n.number) + ": " + token +
                         " lowers every share of sector " + std::to_string(sector) + " " + name +
                         ", but the text speaks of no such sector (\"Branche\", " +
                         kSectorWords[sector][0] + ", ...), only of single companies");
        }
    }
}

}  // namespace kwdata
