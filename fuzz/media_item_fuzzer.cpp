// libFuzzer harness for the readers of picture and sound items: whatever
// the bytes, an item that is accepted describes pixels or samples that lie
// wholly inside them, and its pixel rows match its size.
//
// Input: one byte choosing the reader (even: picture, odd: sound), then
// the item's bytes.
#include "runtime/graphics/graphics.h"
#include "runtime/sound/sound.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Touches every byte the item claims, so AddressSanitizer sees a read
// outside the input.
uint32_t touch(const uint8_t* bytes, uint32_t count) {
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

void check_picture(const uint8_t* data, uint32_t size) {
    rt::graphics::PictureItem item;
    std::string error;
    if (!rt::graphics::read_picture_item(data, size, item, error))
        return;
    if (item.depth == 0)
        return;
    uint64_t rows = uint64_t(rt::graphics::stored_row_bytes(item.width)) * uint64_t(item.height);
    if (item.depth != 16 || rows != item.byte_count || item.pixels < data ||
        item.pixels + item.byte_count > data + size)
        std::abort();
    touch(item.pixels, item.byte_count);
}

void check_sound(const uint8_t* data, uint32_t size) {
    rt::sound::SoundItem item;
    std::string error;
    if (!rt::sound::read_sound_item(data, size, item, error))
        return;
    if (item.samples < data || item.samples + item.byte_count > data + size)
        std::abort();
    touch(item.samples, item.byte_count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // A copy of exactly the item's bytes, so any read past them is caught.
    std::vector<uint8_t> item(data + 1, data + size);
    const uint8_t* bytes = item.empty() ? nullptr : item.data();
    if (data[0] % 2 == 0)
        check_picture(bytes, uint32_t(item.size()));
    else
        check_sound(bytes, uint32_t(item.size()));
    return 0;
}
