// The four blocks of an application image, and the fix-up encoders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagebuild {

struct ImageBlocks {
    std::vector<uint8_t> code;
    std::vector<uint8_t> code_fixups;
    std::vector<uint8_t> data;
    std::vector<uint8_t> data_fixups;
};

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
