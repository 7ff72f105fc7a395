// Reading the four blocks of the application image from the program file or
// from the four block files, with every length checked against the file.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

// One block in memory. The code block lives in executable memory.
struct Block {
    uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

struct ImageBlocks {
    Block code;
    Block code_fixups;
    Block data;
    Block data_fixups;
};

// The locator as the program file carries it; `has_image` is false when it
// is missing or says "PICK".
struct ImageLocation {
    bool has_image = false;
    uint32_t image_offset = 0;
    uint32_t resource_table_offset = 0xFFFFFFFF;
};

ImageLocation read_image_locator();

// Reads the blocks from `program_path` at the locator's offset, or from
// code1.dat, data1.dat, code2.dat and data2.dat in `folder`. false with
// `error` set when a file is missing, unreadable or shorter than it claims.
bool read_image_from_program(const std::string& program_path, uint32_t offset, ImageBlocks& out,
                             std::string& error);
bool read_image_from_block_files(const std::string& folder, ImageBlocks& out, std::string& error);

// Releases blocks read by the functions above (tests and failed loads).
void free_image_blocks(ImageBlocks& blocks);
void free_block(Block& block, bool executable);

} // namespace rt
