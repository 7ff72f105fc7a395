// Reads one ELF32 i386 relocatable object: its sections, symbols and REL
// relocations. Every offset and index is checked as the bytes come in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imagebuild {

struct ElfSection {
    std::string name;
    uint32_t type = 0;
    uint32_t flags = 0;
    uint32_t size = 0;
    uint32_t align = 1;
    uint32_t link = 0;
    uint32_t info = 0;
    std::vector<uint8_t> bytes; // empty for SHT_NOBITS
};

struct ElfSymbol {
    std::string name;
    uint32_t value = 0;
    uint32_t size = 0;
    uint8_t type = 0;
    uint8_t bind = 0;
    uint16_t section = 0; // SHN_UNDEF, SHN_ABS, SHN_COMMON or a section index
};

struct ElfRelocation {
    uint32_t offset = 0; // inside the section the relocations apply to
    uint32_t type = 0;
    uint32_t symbol = 0;
};

struct ElfObject {
    std::string path;
    std::vector<ElfSection> sections;
    std::vector<ElfSymbol> symbols;
    // Relocations by the index of the section they apply to.
    std::vector<std::vector<ElfRelocation>> relocations;
};

// Parses `bytes` (the contents of `path`); throws BuildError on malformed input.
ElfObject read_elf_object(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace imagebuild
