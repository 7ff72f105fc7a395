// Reading sound items: the byte count is checked against the image before
// a Sound refers to its samples.
#include "runtime/sound/sound.h"

#include "runtime/image/image.h"

namespace rt::sound {

bool read_sound_item(const uint8_t* item, uint32_t available, SoundItem& out, std::string& error) {
    out = SoundItem{};
    if (!item || available < kSoundItemHeaderBytes) {
        error = "the sound item is shorter than its header";
        return false;
    }
    if (read_word(item) != image_format::kItemSound) {
        error = "the item is not a sound";
        return false;
    }
    uint32_t byte_count = read_word(item + 4);
    if (byte_count > available - kSoundItemHeaderBytes) {
        error =
            "the sound's " + std::to_string(byte_count) + " samples run past the end of the image";
        return false;
    }
    out.byte_count = byte_count;
    out.samples = item + kSoundItemHeaderBytes;
    return true;
}

} // namespace rt::sound
