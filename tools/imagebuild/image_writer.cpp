/*
 * Builds the shipped program file by copying the runtime ELF32 executable, patching its locator
 * section with the offset where the image begins, and appending the code, code fixup, data and
 * data fixup blocks. Each block is written with a 32-bit length before it. locator_offset finds
 * the locator by walking the section headers through the section-name string table, and
 * append_image calls it before copying anything. write_block_files writes the same four blocks as
 * separate files instead. Every failure is a BuildError that names the file.
 */
#include "tools/imagebuild/image_writer.h"

#include "runtime/image/image_format.h"
#include "tools/imagebuild/build_error.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <sys/stat.h>

namespace imagebuild {
namespace {

// The length goes least significant byte first, so a 258-byte block starts with 02 01 00 00 and is
// followed by its bytes.
void put_block(std::vector<uint8_t>& out, const std::vector<uint8_t>& block) {
    uint32_t length = uint32_t(block.size());
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(length >> (8 * i)));
    out.insert(out.end(), block.begin(), block.end());
}

} // namespace

uint32_t locator_offset(const std::vector<uint8_t>& exe, const std::string& path) {
    Elf32_Ehdr h;
    if (exe.size() < sizeof h)
        throw BuildError(path + ": not an executable");
    std::memcpy(&h, exe.data(), sizeof h);
    // Only the magic and the 32-bit class are checked before the header fields are trusted.
    if (std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS32)
        throw BuildError(path + ": not a 32-bit ELF executable");
    auto header = [&](uint32_t i) {
        Elf32_Shdr s;
        // The offset is computed in 64 bits, so a large e_shoff plus the header index cannot wrap
        // before the bounds check.
        uint64_t at = uint64_t(h.e_shoff) + uint64_t(i) * sizeof s;
        if (at + sizeof s > exe.size())
            throw BuildError(path + ": section headers outside the file");
        std::memcpy(&s, exe.data() + at, sizeof s);
        return s;
    };
    // The string table's header goes through the same bounds check as every other section header.
    Elf32_Shdr names = header(h.e_shstrndx);
    for (uint32_t i = 0; i < h.e_shnum; ++i) {
        Elf32_Shdr s = header(i);
        uint64_t name_at = uint64_t(names.sh_offset) + s.sh_name;
        // A name that starts past the end of the file skips that section instead of failing.
        if (name_at >= exe.size())
            continue;
        const char* name = reinterpret_cast<const char*>(exe.data()) + name_at;
        size_t room = exe.size() - name_at;
        // strnlen makes sure a terminator lies inside the file before strcmp reads the name.
        if (strnlen(name, room) < room && std::strcmp(name, image_format::kLocatorSection) == 0) {
            // append_image writes into this section, so it must hold kLocatorSize bytes both by
            // its header and within the file.
            if (s.sh_size < image_format::kLocatorSize ||
                uint64_t(s.sh_offset) + image_format::kLocatorSize > exe.size())
                throw BuildError(path + ": locator section too small");
            return s.sh_offset;
        }
    }
    throw BuildError(path + ": no " + std::string(image_format::kLocatorSection) + " section");
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError(path + ": cannot be opened");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes, bool executable) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
        throw BuildError(path + ": cannot be written");
    out.close();
    // The mode is set only after close, so the bytes are flushed before the file becomes
    // executable.
    if (executable)
        chmod(path.c_str(), 0755);
}

std::vector<uint8_t> append_image(const std::vector<uint8_t>& runtime,
                                  const std::string& runtime_path, const ImageBlocks& blocks) {
    uint32_t at = locator_offset(runtime, runtime_path);
    std::vector<uint8_t> out = runtime;
    uint32_t image_offset = uint32_t(out.size());
    // The image starts right after the copied runtime, so its offset is the runtime's original
    // size. The second word is kNoResourceTable.
    uint32_t locator[2] = {image_offset, image_format::kNoResourceTable};
    std::memcpy(out.data() + at, locator, sizeof locator);
    // The reading order inside the program file.
    put_block(out, blocks.code);
    put_block(out, blocks.code_fixups);
    put_block(out, blocks.data);
    put_block(out, blocks.data_fixups);
    return out;
}

void write_block_files(const std::string& folder, const ImageBlocks& blocks) {
    // The "1" files hold the blocks and the "2" files hold their fixups.
    write_file(folder + "/code1.dat", blocks.code, false);
    write_file(folder + "/data1.dat", blocks.data, false);
    write_file(folder + "/code2.dat", blocks.code_fixups, false);
    write_file(folder + "/data2.dat", blocks.data_fixups, false);
}

} // namespace imagebuild
