// The speaker as a square wave with short ramps, so that tones start and stop without clicks.
#include <atomic>
#include <cmath>

#include "platform/backend/sdl/sdl_internal.h"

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
        out[i] = sample;
    }
}

}  // namespace

bool openAudio(bool mute) {
    if (mute) {
        return true;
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
        return false;  // the game runs silent
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void setTone(uint32_t hz) {
    toneHz.store(hz, std::memory_order_relaxed);
}

void closeAudio() {
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        device = 0;
    }
}

}  // namespace sdlbackend
