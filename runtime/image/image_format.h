// The byte layout of an application image, shared by the loader and the
// image builder: the locator, the code fix-up entries, the data fix-up words,
// project item kinds and the packed-integer stream encoding.
#pragma once

#include <cstdint>

namespace image_format {

// The locator: image offset and resource-table offset inside the program file.
constexpr char kLocatorSection[] = ".quillmoor.locator";
constexpr uint32_t kLocatorSize = 8;
constexpr char kNoImageMagic[4] = {'P', 'I', 'C', 'K'};
constexpr uint32_t kNoResourceTable = 0xFFFFFFFF;

// Code fix-up list entry kinds.
constexpr uint8_t kNamedImport = 1;
constexpr uint8_t kDataReference = 2;

// Data fix-up words.
constexpr uint16_t kSkipMask = 0xF000;
constexpr uint16_t kSkip = 0x8000;
constexpr uint16_t kSkipCountMask = 0x0FFF; // advance (w & mask) + 1 bytes
constexpr uint16_t kRunMask = 0xFE00;
constexpr uint16_t kCodeRun = 0x4000;
constexpr uint16_t kDataRun = 0x4200;
constexpr uint16_t kCodeRunAlt = 0x4600;
constexpr uint16_t kRunCountMask = 0x01FF; // (w & mask) + 1 words
constexpr uint32_t kMaxSkip = kSkipCountMask + 1;
constexpr uint32_t kMaxRun = kRunCountMask + 1;

// Project item kinds.
enum ItemKind : uint32_t {
    kItemPicture = 1,
    kItemMenuBar = 2,
    kItemMovie = 3,
    kItemSettings = 4,
    kItemModuleInstance = 5,
    kItemSound = 6,
    kItemRuntimeObjectA = 7,
    kItemRuntimeObjectB = 8,
    kItemMouseCursor = 9,
    kItemDatabase = 10,
};

// Class record first word for a reference to a built-in runtime class.
constexpr uint32_t kBuiltinClassRecord = 1;

} // namespace image_format
