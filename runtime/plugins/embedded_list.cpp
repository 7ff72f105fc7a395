// Reading the embedded plug-in list of the image's data block. Every length
// and reference is checked against the block before it is used.
#include "runtime/plugins/plugins.h"

#include <cstring>
#include <elf.h>
#include <set>

namespace rt::plugins {
namespace {

// A record is a 4-byte address of the next record plus a 4-byte payload size. The payload is a
// 4-byte reserved word and a one-byte name length, followed by the name and then the library
// bytes.
constexpr uint32_t kRecordHeader = 8;  // next, payload size
constexpr uint32_t kPayloadHeader = 5; // reserved word, name length

// A name the library is installed under: one path component of printable
// bytes, not "." or "..".
bool is_plain_file_name(std::string_view name) {
    // Control bytes, '/' and DEL are refused, so the name stays a single component inside the
    // plug-in folder.
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == '/' || c == 0x7F)
            return false;
    }
    return true;
}

} // namespace

bool read_embedded_plugins(const void* head, DataRange range, std::vector<EmbeddedPlugin>& out,
                           std::string& error) {
    out.clear();
    std::set<const void*> seen;
    // A null head gives an empty list and true. Each record's next word leads to the following
    // one, and 0 ends the list.
    for (const void* at = head; at;) {
        if (!range.contains(at, kRecordHeader)) {
            error = "The plug-in list is damaged: a record lies outside the data block.";
            return false;
        }
        // Each record address may appear once. Meeting one again means the links loop.
        if (!seen.insert(at).second) {
            error = "The plug-in list is damaged: it runs in a circle.";
            return false;
        }
        auto record = static_cast<const uint8_t*>(at);
        uint32_t next = read_word(record);
        uint32_t payload_size = read_word(record + 4);
        const uint8_t* payload = record + kRecordHeader;
        // Sizes under 5 are refused here, so the subtraction below cannot wrap.
        if (payload_size < kPayloadHeader || !range.contains(payload, payload_size)) {
            error = "The plug-in list is damaged: a record's size runs past the data block.";
            return false;
        }
        uint32_t name_length = payload[4];
        // Example: payload_size 105 with name_length 10 leaves 90 bytes of library after the
        // 5-byte header and the name.
        if (name_length > payload_size - kPayloadHeader) {
            error = "The plug-in list is damaged: a name runs past its record.";
            return false;
        }
        EmbeddedPlugin plugin;
        plugin.name.assign(reinterpret_cast<const char*>(payload + kPayloadHeader), name_length);
        if (!is_plain_file_name(plugin.name)) {
            error = "The plug-in list is damaged: \"" + plugin.name + "\" is not a file name.";
            return false;
        }
        plugin.library = payload + kPayloadHeader + name_length;
        plugin.size = payload_size - kPayloadHeader - name_length;
        out.push_back(std::move(plugin));
        at = reinterpret_cast<const void*>(uintptr_t(next));
    }
    return true;
}

// The header is copied out before it is read because the bytes may not be aligned. A block smaller
// than an ELF32 header is refused. Otherwise the bytes must be the ELF magic, 32-bit,
// little-endian, a shared object and i386.
bool is_i386_shared_object(const uint8_t* bytes, uint32_t size) {
    if (size < sizeof(Elf32_Ehdr))
        return false;
    Elf32_Ehdr header;
    std::memcpy(&header, bytes, sizeof header);
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS32 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
           header.e_type == ET_DYN && header.e_machine == EM_386;
}

} // namespace rt::plugins
