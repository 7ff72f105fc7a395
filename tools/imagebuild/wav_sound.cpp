// WAV files to sound items, decoded and converted to unsigned 8-bit mono
// 22,050 Hz by SDL's WAV loader and audio converter.
#include "tools/imagebuild/asset_items.h"

#include "runtime/image/image_format.h"
#include "tools/imagebuild/build_error.h"

#include <SDL.h>
#include <cstring>

namespace imagebuild {
namespace {

constexpr int kSampleRate = 22050;
// Longest sound an item may hold (the runtime's sound device takes 64 MiB).
constexpr uint32_t kMaxSamples = 64u << 20;

struct WavData {
    Uint8* bytes = nullptr;
    ~WavData() { SDL_FreeWAV(bytes); }
};

} // namespace

std::vector<uint8_t> sound_item_from_wav(const std::string& path) {
    SDL_AudioSpec spec;
    WavData wav;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &wav.bytes, &length))
        throw BuildError(path + ": not a readable WAV file (" + SDL_GetError() + ")");
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_U8, 1, kSampleRate) <
        0)
        throw BuildError(path + ": cannot convert the sound (" + SDL_GetError() + ")");
    std::vector<uint8_t> samples(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(samples.data(), wav.bytes, length);
    cvt.buf = samples.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        throw BuildError(path + ": cannot convert the sound (" + SDL_GetError() + ")");
    size_t count = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    if (count == 0 || count > kMaxSamples)
        throw BuildError(path + ": a sound must hold 1 to " + std::to_string(kMaxSamples) +
                         " samples");
    std::vector<uint8_t> out(8);
    uint32_t header[2] = {image_format::kItemSound, uint32_t(count)};
    std::memcpy(out.data(), header, 8);
    out.insert(out.end(), samples.begin(), samples.begin() + ptrdiff_t(count));
    return out;
}

} // namespace imagebuild
