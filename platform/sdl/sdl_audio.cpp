// Audio output: an SDL device at 8-bit unsigned mono 22,050 Hz whose
// callback (SDL's audio thread) asks the core's mixer for samples.
#include "platform/sdl/sdl_state.h"

namespace platform::sdl {

namespace {

SDL_AudioDeviceID device = 0;

void SDLCALL fill(void*, Uint8* stream, int len) {
    backend::mix_audio(stream, size_t(len));
}

} // namespace

bool audio_open(std::string& error) {
    if (device)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, got{};
    want.freq = sound_rate;
    want.format = AUDIO_U8;
    want.channels = 1;
    want.samples = 512; // about 23 ms: short enough for card sounds to start on time
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!device) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void audio_close() {
    if (!device)
        return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace platform::sdl
