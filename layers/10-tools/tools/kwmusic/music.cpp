// The music source: a step length, voices with their timbre, and note lines per voice.
#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "tools/kwmusic/kwmusic.h"

namespace kwmusic {

namespace {

// Turns the text of the music source into a cms::Piece, one line at a time. parseMusic keeps each
// declared voice as a VoiceSource, and each note line goes through parseToken, whose notes start
// at the step their voice has reached. Faults are collected instead of ending the parse, so one
// run can report several. After the last line the notes are merged by start, the voices copied
// over, and the length and encoded size checked. A voice must be declared above its first note
// line.
struct VoiceSource {
    std::string name;
    cms::Voice voice;
    // Kept from line to line: a second note line for the same voice goes on where the first one
    // ended.
    uint32_t steps = 0;  // where its next note starts
    int line = 0;
};

// Semitones of the note letters above C.
int letterOffset(char c) {
    // Only capitals count. The -1 for anything else is how parseToken recognises a token that is
    // no note.
    switch (c) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Takes digits only, so a sign, a blank or a trailing letter fails. `out` may already hold a value
// when the range check fails, so callers go by the result.
bool number(const std::string& s, long lo, long hi, long& out) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(c); })) {
        return false;
    }
    out = std::stol(s);
    return out >= lo && out <= hi;
}

// "C4", "F#3", "Bb2" (a rest is "-"), then an optional "*steps". note -1 for a rest.
bool parseToken(const std::string& token, int& note, long& steps, std::string& why) {
    std::string pitch = token;
    steps = 1;
    size_t star = token.find('*');
    if (star != std::string::npos) {
        pitch = token.substr(0, star);
        if (!number(token.substr(star + 1), 1, 256, steps)) {
            why = "length after * must be 1 to 256 steps";
            return false;
        }
    }
    // Tested after the length was cut off, so "-*4" is a rest of four steps.
    if (pitch == "-") {
        note = -1;
        return true;
    }
    if (pitch.empty() || letterOffset(pitch[0]) < 0) {
        why = "a note is C D E F G A B (with # or b) and an octave, or - for a rest";
        return false;
    }
    int semis = letterOffset(pitch[0]);
    size_t at = 1;
    if (at < pitch.size() && (pitch[at] == '#' || pitch[at] == 'b')) {
        semis += pitch[at] == '#' ? 1 : -1;
        ++at;
    }
    long octave = 0;
    // The whole remainder must be the number: "C4x" fails here just as a bare "C" does.
    if (!number(pitch.substr(at), 0, 9, octave)) {
        why = "octave 0 to 9 missing";
        return false;
    }
    // Bb2 gives (2 + 1) * 12 + 11 - 1 = 46.
    note = static_cast<int>((octave + 1) * 12 + semis);  // C4 = 60, A4 = 69
    // The top octave is only partly usable: G9 is 127 and passes, A9 would be 129.
    if (note < 0 || note > 127) {
        why = "note out of range";
        return false;
    }
    return true;
}

}  // namespace

cms::Piece parseMusic(const std::string& file, const std::string& text,
                      std::vector<std::string>& errors) {
    cms::Piece piece;
    // Zero stands for "no step line yet"; an accepted step is at least 10, so the two cannot be
    // confused.
    piece.stepMs = 0;
    std::vector<VoiceSource> voices;
    std::vector<cms::Note> notes;
    std::stringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Captures lineNo by reference, so each message carries the line being read at that moment.
    auto fail = [&](const std::string& message) {
        errors.push_back(file + ":" + std::to_string(lineNo) + ": " + message);
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        std::string line = raw.substr(0, raw.find('#'));
        std::stringstream words(line);
        std::string first;
        if (!(words >> first)) {
            continue;
        }
        if (first == "step") {
            std::string v;
            long ms = 0;
            if (!(words >> v) || !number(v, 10, 1000, ms)) {
                fail("step wants milliseconds 10 to 1000");
            } else if (piece.stepMs != 0) {
                fail("step given twice");
            } else {
                piece.stepMs = static_cast<uint16_t>(ms);
            }
        } else if (first == "voice") {
            VoiceSource vs;
            vs.line = lineNo;
            std::string wave;
            if (!(words >> vs.name >> wave) || (wave != "square" && wave != "noise")) {
                fail("voice wants a name and square or noise");
                continue;
            }
            vs.voice.wave = wave == "noise" ? cms::Noise : cms::Square;
            // The defaults of a voice and at the same time the list of known settings: a key not
            // in this map is refused.
            std::map<std::string, long> values = {
                {"volume", 15}, {"attack", 0}, {"decay", 0}, {"sustain", 15}, {"release", 0}};
            std::string key;
            std::string value;
            while (words >> key) {
                long n = 0;
                long hi = key == "volume" || key == "sustain" ? 15 : 5000;
                if (values.count(key) == 0 || !(words >> value) || !number(value, 0, hi, n)) {
                    fail("voice settings are volume/sustain 0-15, attack/decay/release 0-5000 ms");
                    // Ends only the settings. The voice is still stored with what was read so far,
                    // so that its note lines do not fail as well.
                    break;
                }
                values[key] = n;
            }
            vs.voice.volume = static_cast<uint8_t>(values["volume"]);
            vs.voice.attackMs = static_cast<uint16_t>(values["attack"]);
            vs.voice.decayMs = static_cast<uint16_t>(values["decay"]);
            vs.voice.sustain = static_cast<uint8_t>(values["sustain"]);
            vs.voice.releaseMs = static_cast<uint16_t>(values["release"]);
            // A repeated name adds no voice; later note lines go to the first one of that name.
            bool twice = std::any_of(voices.begin(), voices.end(),
                                     [&](const VoiceSource& o) { return o.name == vs.name; });
            if (twice) {
                fail("voice " + vs.name + " given twice");
            } else if (voices.size() >= cms::MaxVoices) {
                fail("the card has " + std::to_string(cms::MaxVoices) + " voices at most");
            } else {
                voices.push_back(vs);
            }
        } else if (first.back() == ':') {
            std::string name = first.substr(0, first.size() - 1);
            auto it = std::find_if(voices.begin(), voices.end(),
                                   [&](const VoiceSource& v) { return v.name == name; });
            if (it == voices.end()) {
                fail("no voice " + name + " declared before its notes");
                continue;
            }
            std::string token;
            while (words >> token) {
                if (token == "|") {
                    continue;  // bar line, for the reader
                }
                int note = 0;
                long steps = 0;
                std::string why;
                if (!parseToken(token, note, steps, why)) {
                    fail("'" + token + "': " + why);
                    // A bad token moves the voice on by nothing; the remaining tokens are still
                    // read so that their faults are reported too.
                    continue;
                }
                // Checked before the note is stored: start and length are narrowed to 16 bits
                // below. Rests count towards the limit as well.
                if (it->steps + steps > 65535) {
                    fail("voice " + name + " runs past 65535 steps");
                    break;
                }
                if (note >= 0) {
                    // The note refers to its voice by position in `voices`. Voices are only ever
                    // appended, and piece.voices is filled in the same order, so the number stays
                    // right. A rest stores nothing and only moves the start of what follows.
                    notes.push_back({static_cast<uint16_t>(it->steps), static_cast<uint16_t>(steps),
                                     static_cast<uint8_t>(it - voices.begin()),
                                     static_cast<uint8_t>(note)});
                }
                it->steps += static_cast<uint32_t>(steps);
            }
        } else {
            fail("unknown line; lines are step, voice or NAME: notes");
        }
    }
    auto failFile = [&](const std::string& message) { errors.push_back(file + ": " + message); };
    // Without a step or without notes there is no length to judge, so the piece goes back before
    // its voices are filled in.
    if (piece.stepMs == 0) {
        failFile("no step line");
        return piece;
    }
    if (notes.empty()) {
        failFile("no notes");
        return piece;
    }
    // Each voice counts from step 0, so notes arrive voice by voice. Starts 0, 4 of one voice and
    // 0, 2 of the next become 0, 0, 2, 4; the stable sort keeps the source order among equal
    // starts.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const cms::Note& a, const cms::Note& b) { return a.start < b.start; });
    for (const VoiceSource& v : voices) {
        piece.voices.push_back(v.voice);
    }
    piece.notes = notes;
    uint32_t ms = cms::durationMs(piece);
    // Both bounds are allowed lengths. A piece outside them is still returned; only the entry in
    // `errors` marks it as unusable.
    if (ms < MinPieceMs || ms > MaxPieceMs) {
        failFile("the piece lasts " + std::to_string(ms) + " ms; the logo wants " +
                 std::to_string(MinPieceMs) + " to " + std::to_string(MaxPieceMs));
    }
    // 64 * 1024 = 65536 bytes still fit; one more is an error.
    if (cms::encodePiece(piece).size() > 65536) {
        failFile("the piece needs more than the driver's 64 KB");
    }
    return piece;
}

}  // namespace kwmusic
