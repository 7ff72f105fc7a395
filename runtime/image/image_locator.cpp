// The image locator lives in its own section of the runtime executable. It
// holds "PICK" until the image builder patches the output file with the
// image's offset and the resource table's offset.
#include "runtime/image/image_blocks.h"
#include "runtime/image/image_format.h"

#include <cstring>

namespace rt {

__attribute__((section(".quillmoor.locator"),
               used)) volatile const uint8_t image_locator[image_format::kLocatorSize] = {
    'P', 'I', 'C', 'K', 0xFF, 0xFF, 0xFF, 0xFF};

ImageLocation read_image_locator() {
    uint8_t bytes[image_format::kLocatorSize];
    for (uint32_t i = 0; i < image_format::kLocatorSize; ++i)
        bytes[i] = image_locator[i];
    ImageLocation location;
    if (std::memcmp(bytes, image_format::kNoImageMagic, 4) == 0)
        return location;
    location.has_image = true;
    std::memcpy(&location.image_offset, bytes, 4);
    std::memcpy(&location.resource_table_offset, bytes + 4, 4);
    return location;
}

} // namespace rt
