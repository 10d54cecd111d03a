// The sound card's music driver: reads MB.CMS pieces and hands them to the backend's output.
#include "platform/cms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/clock.h"

namespace cms {

namespace {

// Plays one piece at a time through a replaceable output. startMusic parses the bytes, hands the
// piece to the output and notes its length; after that nothing here runs until busyWord is polled,
// which compares the output's played time with that length and clears the playing flag at the end.
// The virtual output produces no sound and writes its log during those same polls. encodePiece
// writes the layout that parsePiece reads, so the two must change together.
const char kMagic[4] = {'K', 'W', 'M', 'B'};
constexpr uint8_t kVersion = 1;

// Null means no driver. The object is not owned and must outlive its use here.
const Output* output = nullptr;
// True only while an output is set, which lets busyWord use the pointer without a test.
bool playing = false;
uint32_t pieceMs = 0;

// Low byte first: 0x2C 0x01 reads as 300. Going byte by byte works at any address and on any host
// byte order.
uint16_t u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// The virtual output: the piece runs on the platform clock; notes are logged once their start
// has passed, so a stopped piece logs only what was heard.
struct Virtual {
    void (*logLine)(const std::string&) = nullptr;
    // A copy, because the piece that startMusic passes is a local that is gone once it returns.
    Piece piece;
    uint32_t startedAt = 0;
    size_t nextNote = 0;
};
Virtual virt;

// Stops at the first note not yet due, which is right only because notes are sorted by start.
// Started at 1000 with a step of 50, a note at start 4 is logged as 1200 once the clock reaches
// that time.
void logDueNotes(uint32_t now) {
    const Piece& p = virt.piece;
    if (virt.logLine == nullptr) {
        return;
    }
    while (virt.nextNote < p.notes.size()) {
        const Note& n = p.notes[virt.nextNote];
        uint32_t at = virt.startedAt + static_cast<uint32_t>(n.start) * p.stepMs;
        if (at > now) {
            break;
        }
        char line[64];
        std::snprintf(line, sizeof line, "%u %u %u cms%u", at,
                      static_cast<unsigned>(std::lround(noteHz(n.note))),
                      static_cast<unsigned>(n.length) * p.stepMs, static_cast<unsigned>(n.voice));
        virt.logLine(line);
        ++virt.nextNote;
    }
}

bool virtualStart(const Piece& piece) {
    virt.piece = piece;
    virt.startedAt = pcclock::millis();
    virt.nextNote = 0;
    return true;
}

uint32_t virtualPlayed() {
    uint32_t now = pcclock::millis();
    logDueNotes(now);
    return now - virt.startedAt;
}

void virtualStop() {
    virt.piece = Piece{};
    virt.nextNote = 0;
}

const Output kVirtual = {virtualStart, virtualPlayed, virtualStop};

}  // namespace

// On failure `error` says why and `piece` may be partly filled, so it must not be used. On success
// `error` is left alone.
bool parsePiece(const uint8_t* data, size_t size, Piece& piece, std::string& error) {
    piece = Piece{};
    if (size < HeaderSize || !std::equal(kMagic, kMagic + 4, data)) {
        error = "no KWMB piece";
        return false;
    }
    if (data[4] != kVersion) {
        error = "unknown piece version " + std::to_string(data[4]);
        return false;
    }
    int voices = data[5];
    piece.stepMs = u16(data + 6);
    size_t notes = u16(data + 8);
    if (voices < 1 || voices > MaxVoices || piece.stepMs == 0) {
        error = "bad voice count or step";
        return false;
    }
    // Checked before any record is read, so the loops below can step through the data without
    // further tests. Bytes beyond the last note are ignored.
    size_t need = HeaderSize + voices * VoiceSize + notes * NoteSize;
    if (need > size) {
        error = "piece cut short";
        return false;
    }
    const uint8_t* p = data + HeaderSize;
    for (int v = 0; v < voices; ++v, p += VoiceSize) {
        Voice voice{p[0], p[1], u16(p + 2), u16(p + 4), p[6], u16(p + 7)};
        if (voice.wave > Noise || voice.volume > 15 || voice.sustain > 15) {
            error = "bad voice " + std::to_string(v);
            return false;
        }
        piece.voices.push_back(voice);
    }
    for (size_t k = 0; k < notes; ++k, p += NoteSize) {
        Note n{u16(p), u16(p + 2), p[4], p[5]};
        // Later code depends on these checks: durationMs indexes the voices by n.voice, and the
        // renderer and the log need starts that never go back. Equal starts are allowed, so voices
        // can sound together.
        if (n.voice >= voices || n.note > 127 || (k > 0 && n.start < piece.notes.back().start)) {
            error = "bad note " + std::to_string(k);
            return false;
        }
        piece.notes.push_back(n);
    }
    return true;
}

// Checks nothing: the piece must already keep parsePiece's limits, or its counts may not fit their
// fields of one and two bytes.
std::vector<uint8_t> encodePiece(const Piece& piece) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(static_cast<uint8_t>(piece.voices.size()));
    put16(out, piece.stepMs);
    put16(out, static_cast<uint16_t>(piece.notes.size()));
    for (const Voice& v : piece.voices) {
        out.insert(out.end(), {v.wave, v.volume});
        put16(out, v.attackMs);
        put16(out, v.decayMs);
        out.push_back(v.sustain);
        put16(out, v.releaseMs);
    }
    for (const Note& n : piece.notes) {
        put16(out, n.start);
        put16(out, n.length);
        out.insert(out.end(), {n.voice, n.note});
    }
    return out;
}

// The last note in the list need not end last, so all are compared. With a step of 10, start 0,
// length 50 and release 200 end at 700 ms, after a note of start 40, length 5 and release 100 at
// 550. No notes give 0.
uint32_t durationMs(const Piece& piece) {
    uint32_t end = 0;
    for (const Note& n : piece.notes) {
        uint32_t last = (static_cast<uint32_t>(n.start) + n.length) * piece.stepMs +
                        piece.voices[n.voice].releaseMs;
        end = std::max(end, last);
    }
    return end;
}

// Equal temperament around note 69 at 440 Hz; twelve notes double the frequency, so 81 is 880 Hz.
double noteHz(uint8_t note) {
    return 440.0 * std::pow(2.0, (static_cast<int>(note) - 69) / 12.0);
}

double envelope(const Voice& v, uint32_t lengthMs, double t) {
    // The level while the note is held: up to 1 during the attack, then down to the sustain level.
    // A zero attack or decay skips its branch and so never divides by zero.
    auto held = [&](double at) {
        if (at < v.attackMs) {
            return at / v.attackMs;
        }
        double sustain = v.sustain / 15.0;
        double d = at - v.attackMs;
        if (d < v.decayMs) {
            return 1.0 - (1.0 - sustain) * d / v.decayMs;
        }
        return sustain;
    };
    if (t < 0) {
        return 0.0;
    }
    if (t < lengthMs) {
        return held(t);
    }
    double r = t - lengthMs;
    if (r >= v.releaseMs) {
        return 0.0;
    }
    // Fades from the level reached at the note's end, not from the sustain level, so a note cut
    // off during its attack does not jump: attack 10 and length 5 start the release at 0.5.
    return held(lengthMs) * (1.0 - r / v.releaseMs);
}

// The old output is stopped while it is still the current one; after the switch it could no longer
// be reached.
void setOutput(const Output* o) {
    if (output != nullptr && playing) {
        output->stop();
        playing = false;
    }
    output = o;
}

void useVirtualOutput(void (*logLine)(const std::string& line)) {
    virt.logLine = logLine;
    setOutput(&kVirtual);
}

bool detectDriver() {
    return output != nullptr;
}

bool startMusic(const uint8_t* memory, size_t size) {
    Piece piece;
    std::string error;
    // The order counts: the output starts only with a piece that parsed. Data is considered up to
    // 65536 bytes, so a piece needing more is refused.
    if (output == nullptr || !parsePiece(memory, std::min<size_t>(size, 65536), piece, error) ||
        !output->start(piece)) {
        playing = false;
        return false;
    }
    pieceMs = durationMs(piece);
    playing = true;
    return true;
}

uint16_t busyWord() {
    if (!playing) {
        return 0;
    }
    // The end is noticed only by this poll. Later calls return 0 without asking the output again.
    if (output->playedMs() >= pieceMs) {
        playing = false;
    }
    return playing ? 1 : 0;
}

// Calls the output even when nothing plays, so its stop must tolerate that.
void stopMusic() {
    if (output != nullptr) {
        output->stop();
    }
    playing = false;
}

}  // namespace cms
