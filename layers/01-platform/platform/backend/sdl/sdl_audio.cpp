// The speaker as a square wave with short ramps, so that tones start and stop without clicks,
// and the sound card's voices (square waves and noise with their envelopes) mixed in.
#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/sdl/sdl_internal.h"
#include "platform/clock.h"
#include "platform/cms.h"
#include "platform/host.h"

namespace sdlbackend {

namespace {

constexpr int kRate = 44100;
constexpr float kVolume = 0.12f;
constexpr float kRampStep = 1.0f / (kRate * 0.002f);  // 2 ms from silence to full level

SDL_AudioDeviceID device = 0;
std::atomic<uint32_t> toneHz{0};
double phase = 0.0;
float level = 0.0f;
uint32_t playingHz = 0;

// Each voice of the card at its own level; several together stay below full scale.
constexpr float kVoiceVolume = 0.07f;
// A stalled audio device must not keep the logo up for ever: the piece also counts as played
// once this much longer than its length has passed on the wall clock.
constexpr uint32_t kStallMs = 500;

struct CardVoice {
    std::vector<cms::Note> notes;  // this voice's notes in order
    size_t next = 0;               // the first note that has not started yet
    double phase = 0.0;
    uint16_t lfsr = 1;
    float noise = 1.0f;
};

// Owned by the audio thread while `on`; changed only with the device locked.
struct Card {
    bool on = false;
    cms::Piece piece;
    std::vector<CardVoice> voices;
    uint64_t samples = 0;
};
Card card;
std::atomic<uint32_t> cardPlayedMs{0};
std::atomic<uint32_t> cardSpeed{1};
uint32_t cardStartMs = 0;  // the program's clock when the piece started

float cardSample() {
    double tMs = static_cast<double>(card.samples) * 1000.0 / kRate;
    card.samples += cardSpeed.load(std::memory_order_relaxed);
    float mix = 0.0f;
    for (size_t v = 0; v < card.voices.size(); ++v) {
        CardVoice& cv = card.voices[v];
        while (cv.next < cv.notes.size() &&
               static_cast<double>(cv.notes[cv.next].start) * card.piece.stepMs <= tMs) {
            ++cv.next;
        }
        if (cv.next == 0) {
            continue;  // this voice has not begun
        }
        const cms::Note& n = cv.notes[cv.next - 1];
        const cms::Voice& voice = card.piece.voices[v];
        double startMs = static_cast<double>(n.start) * card.piece.stepMs;
        double env = cms::envelope(voice, static_cast<uint32_t>(n.length) * card.piece.stepMs,
                                   tMs - startMs);
        if (env <= 0.0) {
            continue;
        }
        cv.phase += cms::noteHz(n.note) / kRate;
        float wave = 0.0f;
        if (voice.wave == cms::Noise) {
            // A 15-bit shift register clocked at the note's rate.
            while (cv.phase >= 1.0) {
                cv.phase -= 1.0;
                uint16_t bit = static_cast<uint16_t>((cv.lfsr ^ (cv.lfsr >> 1)) & 1);
                cv.lfsr = static_cast<uint16_t>((cv.lfsr >> 1) | (bit << 14));
                cv.noise = (cv.lfsr & 1) != 0 ? 1.0f : -1.0f;
            }
            wave = cv.noise;
        } else {
            cv.phase -= std::floor(cv.phase);
            wave = cv.phase < 0.5 ? 1.0f : -1.0f;
        }
        mix += wave * static_cast<float>(env) * (voice.volume / 15.0f) * kVoiceVolume;
    }
    cardPlayedMs.store(static_cast<uint32_t>(tMs), std::memory_order_relaxed);
    return mix;
}

bool cardStart(const cms::Piece& piece) {
    SDL_LockAudioDevice(device);
    card = Card{};
    card.piece = piece;
    card.voices.resize(piece.voices.size());
    for (const cms::Note& n : piece.notes) {
        card.voices[n.voice].notes.push_back(n);
    }
    card.on = true;
    cardPlayedMs.store(0);
    cardStartMs = pcclock::millis();
    SDL_UnlockAudioDevice(device);
    return true;
}

uint32_t cardPlayed() {
    uint32_t played = cardPlayedMs.load(std::memory_order_relaxed);
    uint32_t wall = pcclock::millis() - cardStartMs;
    uint32_t stalled = wall > kStallMs ? wall - kStallMs : 0;
    return played > stalled ? played : stalled;
}

void cardStop() {
    SDL_LockAudioDevice(device);
    card = Card{};
    SDL_UnlockAudioDevice(device);
}

const cms::Output kCard = {cardStart, cardPlayed, cardStop};

void fill(void*, Uint8* stream, int len) {
    float* out = reinterpret_cast<float*>(stream);
    int n = len / static_cast<int>(sizeof(float));
    uint32_t want = toneHz.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        if (want != 0) {
            playingHz = want;
        }
        float target = want != 0 ? 1.0f : 0.0f;
        if (level < target) {
            level = std::fmin(target, level + kRampStep);
        } else if (level > target) {
            level = std::fmax(target, level - kRampStep);
        }
        float sample = 0.0f;
        if (level > 0.0f && playingHz != 0) {
            phase += static_cast<double>(playingHz) / kRate;
            phase -= std::floor(phase);
            sample = (phase < 0.5 ? 1.0f : -1.0f) * kVolume * level;
        }
        if (card.on) {
            sample += cardSample();
        }
        out[i] = sample;
    }
}

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

// The sound library's own messages (a machine without a sound card makes it print a dozen lines
// on every start) are silenced: the library is loaded here first and given a handler that drops
// them; SDL loads the same library afterwards.
void quietSoundLibrary() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (lib == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
    if (set != nullptr) {
        set(dropMessage);
    }
}

}  // namespace

bool openAudio(bool mute) {
    if (mute) {
        return true;
    }
    quietSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        host::diagnostic(std::string("RUN: no sound (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256;  // about 6 ms: beeps follow the program closely
    want.callback = fill;
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // The game runs silent.
        host::diagnostic(std::string("RUN: no sound (") + SDL_GetError() + ")");
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    // Working audio: the sound card's driver is resident.
    cms::setOutput(&kCard);
    return true;
}

void setCardSpeed(uint32_t speed) {
    cardSpeed.store(speed, std::memory_order_relaxed);
}

void setTone(uint32_t hz) {
    toneHz.store(hz, std::memory_order_relaxed);
}

void closeAudio() {
    cms::setOutput(nullptr);
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
}

}  // namespace sdlbackend
