/*
 * Turns the linker's fix-up lists into the byte streams the loader reads. Data fix-ups are sorted
 * by offset and written as 16-bit little-endian words. Skip words advance a byte cursor over
 * untouched data, and run words cover consecutive 32-bit words of one kind. Code fix-ups are
 * one-byte tagged entries: each named import with the head of a chain of call sites threaded
 * through the code itself, then each code offset that holds a data-block reference.
 */
#include "tools/imagebuild/image_blocks.h"

#include "runtime/image/image_format.h"
#include "tools/imagebuild/build_error.h"

#include <algorithm>
#include <cstring>

namespace imagebuild {
namespace {

void put16(std::vector<uint8_t>& out, uint16_t w) {
    out.push_back(uint8_t(w));
    out.push_back(uint8_t(w >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t w) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(w >> (8 * i)));
}

} // namespace

std::vector<uint8_t> encode_data_fixups(std::vector<DataFixup> fixups) {
    using namespace image_format;
    std::sort(fixups.begin(), fixups.end(),
              [](const DataFixup& a, const DataFixup& b) { return a.offset < b.offset; });
    std::vector<uint8_t> out;
    uint32_t cursor = 0;
    size_t i = 0;
    while (i < fixups.size()) {
        if (fixups[i].offset < cursor)
            throw BuildError("overlapping data fix-ups at data offset " +
                             std::to_string(fixups[i].offset));
        // A gap longer than kMaxSkip takes several skip words, each storing its length minus one.
        while (cursor < fixups[i].offset) {
            uint32_t step = std::min(fixups[i].offset - cursor, kMaxSkip);
            put16(out, uint16_t(kSkip | (step - 1)));
            cursor += step;
        }
        // A run of consecutive words of the same kind.
        size_t n = 1;
        // With the cursor at 8, data fix-ups at 8, 12 and 16 and a code fix-up at 24 give a data
        // run word with count 2 (three words), a skip word with 3 (four bytes), then a code run
        // word with 0, leaving the cursor at 28.
        while (i + n < fixups.size() && n < kMaxRun && fixups[i + n].offset == cursor + 4 * n &&
               fixups[i + n].to_code == fixups[i].to_code)
            ++n;
        put16(out, uint16_t((fixups[i].to_code ? kCodeRun : kDataRun) | (n - 1)));
        cursor += 4 * uint32_t(n);
        i += n;
    }
    return out;
}

std::vector<uint8_t> encode_code_fixups(std::vector<uint8_t>& code,
                                        const std::vector<ImportChain>& imports,
                                        const std::vector<uint32_t>& data_references) {
    using namespace image_format;
    std::vector<uint8_t> out;
    for (const ImportChain& import : imports) {
        if (import.name.empty() || import.name.size() > 255)
            throw BuildError("import name \"" + import.name + "\" must have 1 to 255 bytes");
        std::vector<uint32_t> sites = import.sites;
        std::sort(sites.begin(), sites.end());
        // Each site's 4-byte operand is overwritten with the offset of the next site, and the last
        // one with 0, so the loader can walk the chain from the head stored below; the linker
        // refuses a call operand at code offset 0, so 0 never names a site.
        for (size_t s = 0; s < sites.size(); ++s) {
            uint32_t next = s + 1 < sites.size() ? sites[s + 1] : 0;
            std::memcpy(code.data() + sites[s], &next, 4);
        }
        out.push_back(kNamedImport);
        put32(out, sites.empty() ? 0 : sites.front());
        out.push_back(uint8_t(import.name.size()));
        out.insert(out.end(), import.name.begin(), import.name.end());
    }
    // Each entry names a code offset whose word holds a data-block offset for the loader to make
    // absolute.
    for (uint32_t offset : data_references) {
        out.push_back(kDataReference);
        put32(out, offset);
    }
    return out;
}

} // namespace imagebuild
