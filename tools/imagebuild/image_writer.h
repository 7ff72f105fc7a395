// Writes a finished image: appended to the runtime executable with its
// locator patched, or as the four block files.
#pragma once

#include "tools/imagebuild/image_blocks.h"

#include <string>

namespace imagebuild {

std::vector<uint8_t> read_file(const std::string& path);
void write_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable);

// File offset of the image locator in an ELF32 executable (`path` names it
// in errors).
uint32_t locator_offset(const std::vector<uint8_t>& exe, const std::string& path);

// The runtime executable's bytes followed by the four blocks, with the
// locator section pointing at them.
std::vector<uint8_t> append_image(const std::vector<uint8_t>& runtime,
                                  const std::string& runtime_path, const ImageBlocks& blocks);

// Writes code1.dat, data1.dat, code2.dat and data2.dat into `folder`.
void write_block_files(const std::string& folder, const ImageBlocks& blocks);

} // namespace imagebuild
