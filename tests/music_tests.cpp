// The intro music: the source compiler, the MB.CMS bytes, the driver and the logo's wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/media.h"
#include "platform/clock.h"
#include "platform/cms.h"
#include "tests/support/scenario.h"
#include "tests/support/tempdrive.h"
#include "tools/kwmusic/kwmusic.h"

namespace {

namespace fs = std::filesystem;

// Checks the intro music from its text source to its sound. The tests turn a source text into a
// piece with the compiler, encode it to bytes, and then have those bytes parsed back, refused when
// damaged, or played on a virtual clock. Playback is judged by the busy word and by log lines of
// start, frequency, length and voice. The last tests run the whole program and read the virtual
// time at which it stopped, which shows how long the first logo waited for the music.
std::string readHost(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fixed name "music.txt" is what the expected messages begin with. Faults are collected in
// errors, and a piece comes back even then: the byte layout test encodes one whose only fault is
// its length.
cms::Piece compile(const std::string& text, std::vector<std::string>& errors) {
    return kwmusic::parseMusic("music.txt", text, errors);
}

TEST(Music, TheShippedPieceCompilesAndIsOnBothProgramDisks) {
    std::vector<std::string> errors;
    cms::Piece piece = compile(readHost(std::string(KW_SOURCE_DIR) + "/content/music.txt"), errors);
    // Stops here on a fault, since the checks below need a complete piece. errors.front() is only
    // evaluated when the assertion fails, so an empty list does no harm.
    ASSERT_TRUE(errors.empty()) << errors.front();
    uint32_t ms = cms::durationMs(piece);
    EXPECT_GE(ms, 4000u);
    EXPECT_LE(ms, 8000u);
    EXPECT_GE(piece.voices.size(), 3u);
    std::vector<uint8_t> bytes = cms::encodePiece(piece);
    std::string want(bytes.begin(), bytes.end());
    // Byte for byte, so a change to content/music.txt fails here until both disks carry the new
    // encoding. A missing disk file reads as an empty string and fails too.
    EXPECT_EQ(readHost(std::string(KW_DIST_DIR) + "/disk1/MB.CMS"), want);
    EXPECT_EQ(readHost(std::string(KW_DIST_DIR) + "/disk2/MB.CMS"), want);
}

TEST(Music, PieceBytesAreLaidOutAsTheDriverReadsThem) {
    std::vector<std::string> errors;
    // One square voice and one noise voice; A4 for 2 steps, a rest, C4; the noise on C9.
    cms::Piece piece = compile(
        "step 250\n"
        "voice a square volume 12 attack 5 decay 300 sustain 6 release 1000\n"
        "voice n noise volume 3 release 2\n"
        "a: A4*2 - C4 | Bb3*3\n"
        "n: - C9\n",
        errors);
    // The length (7 steps of 250 ms + 1000 ms release) is below the logo's range.
    ASSERT_EQ(errors.size(), 1u);
    // 7 steps * 250 ms + 1000 ms release = 2750 ms.
    EXPECT_NE(errors[0].find("2750 ms"), std::string::npos) << errors[0];
    // Numbers of two bytes have the low byte first: 300 is 44 + 1 * 256 and 1000 is 232 + 3 * 256.
    // Settings the noise voice leaves out appear as attack 0, decay 0 and sustain 15. The notes of
    // both voices are merged by start step, so the noise at step 1 stands between A4 and C4.
    const uint8_t want[] = {
        'K', 'W', 'M', 'B', 1,  2,   250, 0,   4, 0,  // header: 2 voices, 250 ms, 4 notes
        0,   12,  5,   0,   44, 1,   6,   232, 3,     // square, 12, 5 ms, 300 ms, 6, 1000 ms
        1,   3,   0,   0,   0,  0,   15,  2,   0,     // noise, 3, 0, 0, 15, 2 ms
        0,   0,   2,   0,   0,  69,                   // A4 at 0 for 2 steps
        1,   0,   1,   0,   1,  120,                  // noise C9 at 1
        3,   0,   1,   0,   0,  60,                   // C4 at 3
        4,   0,   3,   0,   0,  58,                   // Bb3 at 4 for 3 steps
    };
    std::vector<uint8_t> bytes = cms::encodePiece(piece);
    EXPECT_EQ(bytes, std::vector<uint8_t>(std::begin(want), std::end(want)));
    cms::Piece back;
    std::string why;
    ASSERT_TRUE(cms::parsePiece(bytes.data(), bytes.size(), back, why)) << why;
    // Encoding the parsed piece again compares every stored field at once.
    EXPECT_EQ(cms::encodePiece(back), bytes);
    EXPECT_EQ(cms::durationMs(back), 7u * 250u + 1000u);
}

TEST(Music, TheCompilerNamesTheLineOfEachFault) {
    // Most sources hold C4*40 at step 100, which lasts 4000 ms, the shortest length allowed, so
    // that the length is not a fault of its own. Faults of the piece as a whole carry no line
    // number.
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"step 100\nvoice a square\na: H4*40\n", "music.txt:3: 'H4*40'"},
        {"step 100\nvoice a square\na: C4*0 C4*40\n", "music.txt:3: 'C4*0'"},
        {"step 100\nvoice a square\nb: C4*40\n", "music.txt:3: no voice b"},
        {"step 100\nvoice a sine\na: C4*40\n", "music.txt:2: voice wants"},
        {"step 100\nvoice a square volume 16\na: C4*40\n", "music.txt:2: voice settings"},
        {"step 100\nvoice a square\nvoice a noise\na: C4*40\n", "music.txt:3: voice a given twice"},
        {"step 5\nvoice a square\na: C4*40\n", "music.txt:1: step wants"},
        {"voice a square\na: C4*40\n", "music.txt: no step line"},
        {"step 100\nvoice a square\na: C4*2\n", "music.txt: the piece lasts 200 ms"},
        {"step 100\ntempo 3\nvoice a square\na: C4*40\n", "music.txt:2: unknown line"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        compile(c.source, errors);
        ASSERT_FALSE(errors.empty()) << c.source;
        // rfind with position 0 can only match at the start, which makes this a prefix test. Only
        // the first error is compared; later ones may follow from it.
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
}

TEST(Music, TheDriverRefusesWhatIsNoPiece) {
    std::vector<std::string> errors;
    // The leading rest puts C4 at step 1 and D4 at step 21. Without it the first note would start
    // at 0, and no start could be set before it.
    cms::Piece piece = compile("step 100\nvoice a square\na: - C4*20 D4*20\n", errors);
    ASSERT_TRUE(errors.empty());
    std::vector<uint8_t> good = cms::encodePiece(piece);
    std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(16, 0),                         // the stand-in of old builds
        std::vector<uint8_t>(good.begin(), good.end() - 1),  // cut short
    };
    bad.push_back(good);
    bad.back()[4] = 2;  // another version
    bad.push_back(good);
    // A note takes six bytes: start (2), length (2), voice, note number. Counted from the end, the
    // last note's voice is at size - 2 and the low byte of its start at size - 6. Voice 1 does not
    // exist because the only voice is 0.
    bad.back()[good.size() - 2] = 1;  // the last note on a voice that does not exist
    bad.push_back(good);
    bad.back()[good.size() - 6] = 0;  // the second note before the first
    for (const auto& bytes : bad) {
        cms::Piece p;
        std::string why;
        EXPECT_FALSE(cms::parsePiece(bytes.data(), bytes.size(), p, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(Music, EnvelopeRisesDecaysHoldsAndFades) {
    cms::Voice v;
    v.attackMs = 10;
    v.decayMs = 20;
    // Sustain counts in fifteenths: 6 / 15 = 0.4.
    v.sustain = 6;  // 0.4 of the peak
    v.releaseMs = 100;
    // At 20 ms half of the decay is over: 1 - 0.6 / 2 = 0.7. A note of 500 ms is halfway through
    // its release at 550, so 0.4 has become 0.2. The 5 ms note is let go at level 0.5 and is down
    // to 0.25 after 50 of its 100 ms.
    const struct {
        uint32_t length;
        double t;
        double level;
    } cases[] = {
        {500, -1, 0.0},  {500, 0, 0.0},  {500, 5, 0.5},   {500, 10, 1.0},
        {500, 20, 0.7},  {500, 30, 0.4}, {500, 499, 0.4}, {500, 550, 0.2},
        {500, 600, 0.0}, {5, 5, 0.5},    {5, 55, 0.25},  // released during the attack: fades from
                                                         // where it was
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(cms::envelope(v, c.length, c.t), c.level, 1e-9) << c.length << " " << c.t;
    }
}

TEST(Music, LoadMusicFillsFourBlocksAndCutsTheRest) {
    tempdrive::TempDrive c('C');
    const struct {
        size_t size;
        uint32_t loaded;
    } cases[] = {{0, 0}, {300, 300}, {16384, 16384}, {16500, 16500}, {70000, 65536}};
    for (const auto& k : cases) {
        std::string bytes(k.size, '\0');
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Values run from 1 to 251 and are never 0, so file bytes can't be mistaken for the
            // cleared rest. The period does not divide the block size of 16384: the second block
            // begins with 70, not 1, and a block put in the wrong place shows up.
            bytes[i] = static_cast<char>(i % 251 + 1);
        }
        c.writeFile("MB.CMS", bytes);
        media::loadMusic("C:MB.CMS");
        const media::MusicMemory& m = media::musicMemory();
        ASSERT_EQ(m.bytes.size(), 65536u);
        EXPECT_EQ(m.loaded, k.loaded) << k.size;
        EXPECT_EQ(std::string(m.bytes.begin(), m.bytes.begin() + k.loaded),
                  bytes.substr(0, k.loaded));
        EXPECT_TRUE(std::all_of(m.bytes.begin() + k.loaded, m.bytes.end(),
                                [](uint8_t b) { return b == 0; }));
    }
    media::loadMusic("C:NONE.CMS");
    // The previous load filled all 65536 bytes, so a missing file has to reset the count.
    EXPECT_EQ(media::musicMemory().loaded, 0u);
}

// Filled by the virtual output's callback and cleared before each playing.
std::vector<std::string> logged;

TEST(Music, TheDriverIsBusyUntilThePieceEndsAndLogsOnlyWhatWasHeard) {
    std::vector<std::string> errors;
    cms::Piece piece = compile(
        "step 100\nvoice a square release 50\nvoice b noise\na: C4*20 E4*20\nb: - C9*10\n", errors);
    ASSERT_TRUE(errors.empty());
    std::vector<uint8_t> bytes = cms::encodePiece(piece);
    // The driver is handed the whole 64 KB with zeros behind the piece, as loadMusic leaves it in
    // memory.
    bytes.resize(65536, 0);
    cms::setOutput(nullptr);
    EXPECT_FALSE(cms::detectDriver());
    EXPECT_FALSE(cms::startMusic(bytes.data(), bytes.size()));
    cms::useVirtualOutput([](const std::string& line) { logged.push_back(line); });
    ASSERT_TRUE(cms::detectDriver());

    logged.clear();
    // The log gives times on the program's clock, which need not stand at 0 here.
    uint32_t t0 = pcclock::millis();
    ASSERT_TRUE(cms::startMusic(bytes.data(), bytes.size()));
    EXPECT_NE(cms::busyWord(), 0);
    // Two notes of 2000 ms and the release of 50 ms end at 4050, so the piece is busy at 4049 and
    // over one millisecond later.
    pcclock::delay(4049);
    EXPECT_NE(cms::busyWord(), 0);
    pcclock::delay(1);
    EXPECT_EQ(cms::busyWord(), 0);
    cms::stopMusic();
    ASSERT_EQ(logged.size(), 3u);
    // Frequencies are rounded to whole Hz, and the length is the note's own, without the 50 ms
    // release.
    EXPECT_EQ(logged[0], std::to_string(t0) + " 262 2000 cms0");
    EXPECT_EQ(logged[1], std::to_string(t0 + 100) + " 8372 1000 cms1");
    EXPECT_EQ(logged[2], std::to_string(t0 + 2000) + " 330 2000 cms0");

    // Stopped after one second: the second note of voice a was never heard.
    logged.clear();
    ASSERT_TRUE(cms::startMusic(bytes.data(), bytes.size()));
    pcclock::delay(1000);
    cms::busyWord();
    cms::stopMusic();
    EXPECT_EQ(cms::busyWord(), 0);
    // C4 began at 0 and the noise at 100 ms. The noise would sound until 1100, yet counts as heard
    // although it was cut off.
    EXPECT_EQ(logged.size(), 2u);
    cms::setOutput(nullptr);
}

// The game's intro with the sound card: the notes of MB.CMS in the sound log, and the first logo
// staying until the piece has ended (then LOGO3 4 s and TITLE 8 s before the menu).
TEST(Music, TheIntroPlaysThePieceWhileTheLogoStays) {
    std::vector<std::string> errors;
    cms::Piece piece = compile(readHost(std::string(KW_SOURCE_DIR) + "/content/music.txt"), errors);
    ASSERT_TRUE(errors.empty());
    uint32_t ms = cms::durationMs(piece);
    // Rounds up to the next look: 4051 ms would give 4060, while 4050 stays as it is.
    uint32_t logo = (ms + 9) / 10 * 10;  // the logo looks at the busy word every 10 ms
    // Without audible music the total is 16000 ms, which leaves the first logo a pause of 4000 ms.
    // Muting must give the same time as having no card.
    const struct {
        std::vector<std::string> options;
        uint32_t menuAt;
        size_t notes;
    } cases[] = {
        {{"--cms"}, logo + 12000, piece.notes.size()},
        {{}, 16000, 0},
        {{"--cms", "--mute"}, 16000, 0},
    };
    for (const auto& k : cases) {
        std::string c = scenario::makeDriveDir(true);
        std::string sounds = scenario::makeDriveDir(false) + "/sound.txt";
        std::vector<std::string> args = k.options;
        args.insert(args.end(),
                    {"--soundlog", sounds, "--drive", "C=" + c, "--cwd", "C:\\", "HD", "C", "VGA"});
        scenario::Result r = scenario::run("RUN", args, "");
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_NE(r.err.find("virtual time " + std::to_string(k.menuAt) + " ms"), std::string::npos)
            << r.err;
        // A sound log that does not exist reads as empty and gives no lines, which fits the two
        // silent cases.
        std::vector<std::string> notes = scenario::grepLines(readHost(sounds), " cms");
        EXPECT_EQ(notes.size(), k.notes);
        if (!notes.empty()) {
            const cms::Note& first = piece.notes.front();
            EXPECT_EQ(notes.front(), "0 " + std::to_string(std::lround(cms::noteHz(first.note))) +
                                         " " + std::to_string(first.length * piece.stepMs) +
                                         " cms" + std::to_string(first.voice));
        }
    }
}

TEST(Music, AFileTheDriverCannotPlayKeepsTheLogosPause) {
    std::string c = scenario::makeDriveDir(true);
    // Replaces the disk's piece with eight bytes that lack the KWMB mark. The temporary stream
    // closes at the end of the statement, so the file is complete before the program starts.
    std::ofstream(fs::path(c) / "MB.CMS", std::ios::binary | std::ios::trunc) << "no music";
    scenario::Result r =
        scenario::run("RUN", {"--cms", "--drive", "C=" + c, "--cwd", "C:\\", "HD", "C", "CGA"}, "");
    EXPECT_EQ(r.exitCode, 3);
    // The same total as without a sound card: 4 s for the first logo and 12 s for the other two
    // pictures.
    EXPECT_NE(r.err.find("virtual time 16000 ms"), std::string::npos) << r.err;
}

}  // namespace
