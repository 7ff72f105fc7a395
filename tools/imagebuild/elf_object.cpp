/*
 * Parses an ELF32 i386 relocatable object from bytes already in memory, checking as it goes and
 * throwing BuildError prefixed with the path at the first problem. read_elf_object reads the
 * header and every section header and copies each section's contents. It then names the sections
 * from the section-name table, loads every symbol table, and only then reads the REL sections,
 * because the relocation checks need the final symbol count and section sizes. Helpers copy fixed
 * structures out with memcpy, so nothing is assumed about the input buffer's alignment.
 */
#include "tools/imagebuild/elf_object.h"

#include "tools/imagebuild/build_error.h"

#include <cstring>
#include <elf.h>

namespace imagebuild {
namespace {

template <typename T>
T read_struct(const std::vector<uint8_t>& bytes, uint64_t offset, const std::string& path,
              const char* what) {
    // The sum is taken in 64 bits, so an offset near 2^32 taken from a header field cannot wrap
    // past the check.
    if (offset + sizeof(T) > bytes.size())
        throw BuildError(path + ": truncated " + what);
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

std::string string_at(const ElfSection& table, uint32_t offset, const std::string& path) {
    if (offset >= table.bytes.size())
        throw BuildError(path + ": string offset outside its table");
    const char* start = reinterpret_cast<const char*>(table.bytes.data()) + offset;
    size_t max = table.bytes.size() - offset;
    // strnlen stops at the table's end; a result equal to max means no NUL came before it, so the
    // name would run off the section.
    size_t len = strnlen(start, max);
    if (len == max)
        throw BuildError(path + ": unterminated string in string table");
    return std::string(start, len);
}

void check_header(const Elf32_Ehdr& h, const std::string& path) {
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0)
        throw BuildError(path + ": not an ELF file");
    if (h.e_ident[EI_CLASS] != ELFCLASS32 || h.e_ident[EI_DATA] != ELFDATA2LSB ||
        h.e_machine != EM_386)
        throw BuildError(path + ": not a 32-bit little-endian i386 object");
    if (h.e_type != ET_REL)
        throw BuildError(path + ": not a relocatable object");
    // Section headers are later read at e_shoff + i * sizeof(Elf32_Shdr), which is only right when
    // the file's entry size matches the struct.
    if (h.e_shentsize != sizeof(Elf32_Shdr))
        throw BuildError(path + ": unexpected section header size");
}

void read_symbols(ElfObject& obj, const ElfSection& symtab) {
    const ElfSection& strtab = obj.sections.at(symtab.link);
    // Symbol 0, the null symbol, is kept so vector indices equal the ELF symbol indices that
    // relocations name; trailing bytes short of a whole entry are ignored.
    size_t count = symtab.bytes.size() / sizeof(Elf32_Sym);
    for (size_t i = 0; i < count; ++i) {
        Elf32_Sym s;
        std::memcpy(&s, symtab.bytes.data() + i * sizeof(Elf32_Sym), sizeof s);
        ElfSymbol sym;
        sym.name = string_at(strtab, s.st_name, obj.path);
        sym.value = s.st_value;
        sym.size = s.st_size;
        sym.type = ELF32_ST_TYPE(s.st_info);
        sym.bind = ELF32_ST_BIND(s.st_info);
        sym.section = s.st_shndx;
        // Reserved indices (SHN_LORESERVE and above, such as SHN_ABS and SHN_COMMON) are kept as
        // they are for the linker to judge; only ordinary indices are bounded here.
        if (sym.section != SHN_UNDEF && sym.section < SHN_LORESERVE &&
            sym.section >= obj.sections.size())
            throw BuildError(obj.path + ": symbol " + sym.name + " in a missing section");
        obj.symbols.push_back(std::move(sym));
    }
}

void read_relocations(ElfObject& obj, const ElfSection& rel) {
    // For a REL section, sh_info is the index of the section its entries patch.
    if (rel.info >= obj.sections.size())
        throw BuildError(obj.path + ": relocations for a missing section");
    const ElfSection& target = obj.sections[rel.info];
    auto& list = obj.relocations[rel.info];
    size_t count = rel.bytes.size() / sizeof(Elf32_Rel);
    for (size_t i = 0; i < count; ++i) {
        Elf32_Rel r;
        std::memcpy(&r, rel.bytes.data() + i * sizeof(Elf32_Rel), sizeof r);
        ElfRelocation out{r.r_offset, ELF32_R_TYPE(r.r_info), ELF32_R_SYM(r.r_info)};
        if (out.symbol >= obj.symbols.size())
            throw BuildError(obj.path + ": relocation against a missing symbol");
        // Every i386 REL entry patches a 32-bit word, so all four bytes must lie inside the target
        // section; a size of 16 allows offsets 0 to 12.
        if (uint64_t(out.offset) + 4 > target.size)
            throw BuildError(obj.path + ": relocation outside section " + target.name);
        list.push_back(out);
    }
}

} // namespace

ElfObject read_elf_object(const std::string& path, const std::vector<uint8_t>& bytes) {
    ElfObject obj;
    obj.path = path;
    std::vector<uint32_t> name_offsets;
    auto header = read_struct<Elf32_Ehdr>(bytes, 0, path, "ELF header");
    check_header(header, path);
    for (uint32_t i = 0; i < header.e_shnum; ++i) {
        auto sh = read_struct<Elf32_Shdr>(bytes, uint64_t(header.e_shoff) + i * sizeof(Elf32_Shdr),
                                          path, "section header");
        ElfSection section;
        section.type = sh.sh_type;
        section.flags = sh.sh_flags;
        section.size = sh.sh_size;
        // ELF allows 0 to mean no alignment; mapping it to 1 lets the linker pad with `size %
        // align` without dividing by zero.
        section.align = sh.sh_addralign ? sh.sh_addralign : 1;
        section.link = sh.sh_link;
        section.info = sh.sh_info;
        // NOBITS sections such as .bss occupy no file bytes and keep an empty byte vector, though
        // their size is still recorded.
        if (sh.sh_type != SHT_NOBITS && sh.sh_type != SHT_NULL) {
            if (uint64_t(sh.sh_offset) + sh.sh_size > bytes.size())
                throw BuildError(path + ": section " + std::to_string(i) + " outside the file");
            section.bytes.assign(bytes.begin() + sh.sh_offset,
                                 bytes.begin() + sh.sh_offset + sh.sh_size);
        }
        obj.sections.push_back(std::move(section));
        name_offsets.push_back(sh.sh_name);
    }
    if (header.e_shstrndx >= obj.sections.size())
        throw BuildError(path + ": missing section name table");
    // Names are resolved only after all headers are read, since the name table may come later in
    // the header list.
    for (size_t i = 0; i < obj.sections.size(); ++i)
        obj.sections[i].name = string_at(obj.sections[header.e_shstrndx], name_offsets[i], path);
    obj.relocations.resize(obj.sections.size());
    for (const auto& section : obj.sections) {
        if (section.type == SHT_SYMTAB) {
            if (section.link >= obj.sections.size())
                throw BuildError(path + ": symbol table without strings");
            read_symbols(obj, section);
        }
    }
    // Runs after the symbols are loaded, so read_relocations can bound each symbol index.
    for (const auto& section : obj.sections) {
        if (section.type == SHT_RELA)
            throw BuildError(path + ": RELA relocations are not supported on i386");
        if (section.type == SHT_REL)
            read_relocations(obj, section);
    }
    return obj;
}

} // namespace imagebuild
