// The sound card's pieces rendered into sample buffers.
#include "platform/backend/web/web_audio.h"

#include <cmath>
#include <cstdint>

namespace webaudio {

namespace {

// Each voice at its own level; several together stay below full scale.
constexpr float kVoiceVolume = 0.07f;

}  // namespace

// Renders one voice at a time over the whole buffer and adds it to what earlier voices left there.
// Notes must be ordered by start, as parsePiece ensures; a piece without notes gives an empty
// buffer.
void renderPiece(const cms::Piece& piece, int rate, std::vector<float>& samples) {
    size_t count = static_cast<size_t>(static_cast<double>(cms::durationMs(piece)) * rate / 1000.0);
    samples.assign(count, 0.0f);
    // Each note sounds from its start until the next note of its voice begins.
    for (size_t v = 0; v < piece.voices.size(); ++v) {
        const cms::Voice& voice = piece.voices[v];
        double phase = 0.0;
        uint16_t lfsr = 1;
        float noise = 1.0f;
        const cms::Note* current = nullptr;
        const cms::Note* next = nullptr;
        size_t index = 0;
        // Finds this voice's next note. `index` moves past the note found, so the list is walked
        // once per voice; `next` stays null after the last one.
        auto advance = [&]() {
            next = nullptr;
            for (; index < piece.notes.size(); ++index) {
                if (piece.notes[index].voice == v) {
                    next = &piece.notes[index++];
                    break;
                }
            }
        };
        advance();
        for (size_t i = 0; i < count; ++i) {
            double tMs = static_cast<double>(i) * 1000.0 / rate;
            // A loop, because several notes may have come due since the last sample; the latest
            // wins. With a step of 10 ms, a note at start 3 takes over at 30 ms, sample 1323 at
            // 44100 Hz.
            while (next != nullptr && static_cast<double>(next->start) * piece.stepMs <= tMs) {
                current = next;
                advance();
            }
            if (current == nullptr) {
                continue;
            }
            double startMs = static_cast<double>(current->start) * piece.stepMs;
            double env = cms::envelope(
                voice, static_cast<uint32_t>(current->length) * piece.stepMs, tMs - startMs);
            if (env <= 0.0) {
                continue;
            }
            // Phase counts wave cycles and is not reset between notes: 440 Hz at 44100 samples a
            // second adds about 0.01 per sample.
            phase += cms::noteHz(current->note) / rate;
            float wave = 0.0f;
            if (voice.wave == cms::Noise) {
                // The register shifts once per cycle, so the note's pitch sets the noise's colour.
                // It must start non-zero, since zero would feed back only zeros; from 1 the first
                // shift gives 0x4000 and level -1.
                while (phase >= 1.0) {
                    phase -= 1.0;
                    uint16_t bit = static_cast<uint16_t>((lfsr ^ (lfsr >> 1)) & 1);
                    lfsr = static_cast<uint16_t>((lfsr >> 1) | (bit << 14));
                    noise = (lfsr & 1) != 0 ? 1.0f : -1.0f;
                }
                wave = noise;
            } else {
                phase -= std::floor(phase);
                wave = phase < 0.5 ? 1.0f : -1.0f;
            }
            samples[i] += wave * static_cast<float>(env) * (voice.volume / 15.0f) * kVoiceVolume;
        }
    }
}

}  // namespace webaudio
