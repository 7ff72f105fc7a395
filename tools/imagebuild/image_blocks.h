// The four blocks of an application image, and the fix-up encoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagebuild {

// Where a function of the image's code landed (for the link map; not part
// of the image).
struct CodeFunction {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct ImageBlocks {
    std::vector<uint8_t> code;
    std::vector<uint8_t> code_fixups;
    std::vector<uint8_t> data;
    std::vector<uint8_t> data_fixups;
    std::vector<CodeFunction> functions; // by code offset
};

// The link map: one line per function, "offset size name" (hexadecimal
// offset and size).
std::string link_map(const ImageBlocks& blocks);

// A 32-bit word in the data block that the loader makes absolute.
struct DataFixup {
    uint32_t offset;
    bool to_code; // add the code block's address (else the data block's)
};

// Encodes data fix-ups as skip and run words. `fixups` need not be sorted but
// must not overlap.
std::vector<uint8_t> encode_data_fixups(std::vector<DataFixup> fixups);

struct ImportChain {
    std::string name;
    std::vector<uint32_t> sites; // code offsets of the call operands
};

// Writes the code fix-up list: named imports (and their site chains, stored
// into `code`) followed by data references.
std::vector<uint8_t> encode_code_fixups(std::vector<uint8_t>& code,
                                        const std::vector<ImportChain>& imports,
                                        const std::vector<uint32_t>& data_references);

} // namespace imagebuild
