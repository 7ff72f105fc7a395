/*
 * Links a loaded image in place. link_code walks the code fix-up list: it makes each data
 * reference in the code absolute by adding the data block's address, and passes each named import
 * to bind_import. bind_import binds "!X" names to shared-library routines through the
 * LibraryCache, queues other "!" names as deferred, and binds the rest to runtime entries; both
 * binding paths write through patch_site_chain. relocate_data then adds block addresses to runs of
 * data words and frees its list.
 */
#include "runtime/image/code_linker.h"

#include "runtime/image/entry_table.h"
#include "runtime/image/image_format.h"
#include "runtime/image/image_words.h"

namespace rt {
namespace {

// True when [offset, offset + length) lies inside size bytes; subtracting from size cannot wrap.
// fits(8, 4, 10) is false since 8 > 6, while fits(6, 4, 10) is true.
bool fits(uint32_t offset, uint32_t length, uint32_t size) {
    return size >= length && offset <= size - length;
}

// Binds one "!X" import: "library!routine" after the "!X".
LinkStatus bind_library_import(Block& code, const std::string& rest, uint32_t first_site,
                               const LinkServices& services, std::string& message) {
    size_t bang = rest.find('!');
    std::string library = rest.substr(0, bang);
    std::string routine = bang == std::string::npos ? std::string() : rest.substr(bang + 1);
    void* handle = services.libraries->library(library);
    if (!handle) {
        message = "The application could not be loaded because a necessary shared library " +
                  library + " could not be found.";
        return LinkStatus::failed;
    }
    void* address = services.library_symbol(handle, routine.c_str());
    if (!address) {
        message = "The application could not be loaded because the routine " + routine +
                  " could not be found in the shared library " + library + ".";
        return LinkStatus::failed;
    }
    return patch_site_chain(code, first_site, address, message) ? LinkStatus::linked
                                                                : LinkStatus::damaged;
}

LinkStatus bind_import(Block& code, const std::string& name, uint32_t first_site,
                       const LinkServices& services, std::vector<DeferredImport>& deferred,
                       std::string& message) {
    if (name.size() >= 2 && name[0] == '!' && name[1] == 'X')
        return bind_library_import(code, name.substr(2), first_site, services, message);
    if (!name.empty() && name[0] == '!') {
        // Nothing is patched here; the name without its '!' and the chain head are kept, front
        // insertion making the list most recent first.
        deferred.insert(deferred.begin(), DeferredImport{name.substr(1), first_site});
        return LinkStatus::linked;
    }
    // Names compare as NUL-terminated texts: an embedded NUL ends the name.
    void* entry = services.find_entry(std::string_view(name.c_str()));
    if (!entry)
        return LinkStatus::linked; // unknown names stay unbound
    return patch_site_chain(code, first_site, entry, message) ? LinkStatus::linked
                                                              : LinkStatus::damaged;
}

} // namespace

// Returns the recorded handle for a name that matches without regard to case, null handles
// included. Otherwise it opens the name once and records the result, so the same name is never
// opened twice.
void* LibraryCache::library(const std::string& name) {
    for (const Loaded& loaded : m_loaded) {
        if (entry_names_equal(loaded.name, name))
            return loaded.handle;
    }
    void* handle = m_open(name.c_str());
    m_loaded.push_back({name, handle});
    return handle;
}

// Before patching, each site holds the code offset of the next site, and 0 ends the chain, so
// offset 0 cannot be a site. The operand is relative to the end of the 4-byte operand: a target at
// 0x5000 and a site at 0x1000 store 0x5000 - 0x1004 = 0x3FFC.
bool patch_site_chain(Block& code, uint32_t first_site, const void* target, std::string& message) {
    uint32_t site = first_site;
    for (uint32_t steps = 0; site != 0; ++steps) {
        // The step limit ends a chain that would otherwise cycle; sites patched before a failure
        // stay patched.
        if (!fits(site, 4, code.size) || steps > code.size / 4) {
            message = "The application image is damaged: an import's call site chain leaves the "
                      "code block.";
            return false;
        }
        uint8_t* at = code.bytes + site;
        uint32_t next = read_word(at);
        write_word(at, address_of(target) - (address_of(at) + 4));
        site = next;
    }
    return true;
}

LinkStatus link_code(ImageBlocks& blocks, const LinkServices& services,
                     std::vector<DeferredImport>& deferred, std::string& message) {
    const uint8_t* list = blocks.code_fixups.bytes;
    uint32_t size = blocks.code_fixups.size;
    uint32_t pos = 0;
    auto damaged = [&](const char* what) {
        message = std::string("The application image is damaged: ") + what;
        return LinkStatus::damaged;
    };
    // Each entry is one kind byte, then either a 4-byte code offset for a data reference, or a
    // 4-byte first site, a 1-byte name length and the name for an import.
    while (pos < size) {
        uint8_t kind = list[pos++];
        if (kind == image_format::kDataReference) {
            if (!fits(pos, 4, size))
                return damaged("the code fix-up list ends inside an entry.");
            uint32_t offset = read_word(list + pos);
            pos += 4;
            if (!fits(offset, 4, blocks.code.size))
                return damaged("a data reference lies outside the code block.");
            uint8_t* at = blocks.code.bytes + offset;
            // The word holds an offset into the data block; an offset equal to data.size, just
            // past its end, is accepted.
            if (read_word(at) > blocks.data.size)
                return damaged("a data reference points outside the data block.");
            write_word(at, read_word(at) + address_of(blocks.data.bytes));
        } else if (kind == image_format::kNamedImport) {
            if (!fits(pos, 5, size))
                return damaged("the code fix-up list ends inside an entry.");
            uint32_t first_site = read_word(list + pos);
            uint8_t length = list[pos + 4];
            pos += 5;
            if (!fits(pos, length, size))
                return damaged("the code fix-up list ends inside an import name.");
            std::string name(reinterpret_cast<const char*>(list + pos), length);
            pos += length;
            LinkStatus status =
                bind_import(blocks.code, name, first_site, services, deferred, message);
            if (status != LinkStatus::linked)
                return status;
        }
        // Any other kind byte is passed over on its own.
    }
    return LinkStatus::linked;
}

bool relocate_data(ImageBlocks& blocks, std::string& message) {
    using namespace image_format;
    const uint8_t* list = blocks.data_fixups.bytes;
    uint32_t words = blocks.data_fixups.size / 2; // an odd last byte is ignored
    uint64_t cursor = 0;
    bool ok = true;
    for (uint32_t i = 0; i < words && ok; ++i) {
        uint16_t w = uint16_t(list[2 * i] | list[2 * i + 1] << 8);
        uint32_t base;
        // Skips are tested first: 0x8003 matches kSkip and moves cursor, a byte offset, on by 3 +
        // 1 = 4 bytes without writing.
        if ((w & kSkipMask) == kSkip) {
            cursor += (w & kSkipCountMask) + 1u;
            continue;
        }
        // For example 0x4201 masks to kDataRun with count 0x001 + 1 = 2. The data block's address
        // is added to the two words at cursor, which then moves on 8 bytes.
        uint16_t run = w & kRunMask;
        if (run == kCodeRun || run == kCodeRunAlt)
            base = address_of(blocks.code.bytes);
        else if (run == kDataRun)
            base = address_of(blocks.data.bytes);
        else
            continue; // ignored; the cursor stays
        uint32_t n = (w & kRunCountMask) + 1u;
        // The whole run is checked before any word is written, so a failing run writes nothing,
        // though earlier runs stay applied.
        if (cursor + 4ull * n > blocks.data.size) {
            message = "The application image is damaged: a data fix-up lies outside the data "
                      "block.";
            ok = false;
            break;
        }
        for (uint32_t k = 0; k < n; ++k, cursor += 4) {
            uint8_t* at = blocks.data.bytes + cursor;
            write_word(at, read_word(at) + base);
        }
    }
    // Freed on failure too; free_block empties the block, so a later free_image_blocks does not
    // free it again.
    free_block(blocks.data_fixups, false);
    return ok;
}

} // namespace rt
