/*
 * Reads the four image blocks into memory and frees them. read_image_from_program seeks to an
 * offset in the program file and reads four length-prefixed blocks in a fixed order.
 * read_image_from_block_files reads four whole files, one per block. The code block is mapped
 * readable, writable and executable, the others come from the heap, so free_block must be told
 * which kind it frees. On any failure the blocks read so far are released.
 */
#include "runtime/image/image_blocks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace rt {
namespace {

// Blocks come from the system heap, except the code block, which is mapped
// executable.
bool allocate_block(Block& block, uint32_t size, bool executable) {
    // The size is set even when allocation fails, so a failed block has a size with null bytes;
    // free_block tests bytes first.
    block.size = size;
    if (executable) {
        // An empty block still gets one byte, because a zero-length mmap fails and malloc(0) may
        // return null, which would read as out of memory.
        void* p = mmap(nullptr, size ? size : 1, PROT_READ | PROT_WRITE | PROT_EXEC,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        block.bytes = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    } else {
        block.bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    }
    return block.bytes != nullptr;
}

std::string describe_errno(const std::string& path) {
    return "\"" + path + "\" cannot be read: " + std::strerror(errno);
}

// Closes the file on every return path of the readers below; copying is deleted so the FILE is
// closed only once.
class File {
  public:
    explicit File(const std::string& path) : m_file(std::fopen(path.c_str(), "rb")) {}
    ~File() {
        if (m_file)
            std::fclose(m_file);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    FILE* get() const { return m_file; }

  private:
    FILE* m_file;
};

// Leaves the position at the end of the file; both callers seek again before reading.
bool file_size(FILE* f, uint64_t& size) {
    if (fseeko(f, 0, SEEK_END) != 0)
        return false;
    off_t end = ftello(f);
    if (end < 0)
        return false;
    size = uint64_t(end);
    return true;
}

// Reads one block: a 32-bit length, then that many bytes, none of which may
// lie past the end of the file.
bool read_length_prefixed(FILE* f, uint64_t file_size, Block& block, bool executable,
                          const char* name, const std::string& path, std::string& error) {
    uint8_t word[4];
    off_t at = ftello(f);
    if (std::fread(word, 1, 4, f) != 4) {
        error = "The application image in \"" + path + "\" is truncated before its " + name + ".";
        return false;
    }
    // The length is read as little-endian whatever the host's byte order.
    uint32_t length = uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16 |
                      uint32_t(word[3]) << 24;
    // The sum is taken in 64 bits so a huge length cannot wrap. At offset 100 a length of
    // 0xFFFFFFF0 ends at 0x100000054, which is rejected before any memory is allocated unless the
    // file is that long.
    if (uint64_t(at) + 4 + length > file_size) {
        error = "The application image in \"" + path + "\" is truncated: its " + name + " claims " +
                std::to_string(length) + " bytes.";
        return false;
    }
    if (!allocate_block(block, length, executable)) {
        error = "Not enough memory for the application's " + std::string(name) + ".";
        return false;
    }
    if (std::fread(block.bytes, 1, length, f) != length) {
        error = describe_errno(path);
        return false;
    }
    return true;
}

bool read_whole_file(const std::string& path, Block& block, bool executable, std::string& error) {
    File file(path);
    uint64_t size = 0;
    if (!file.get() || !file_size(file.get(), size) || fseeko(file.get(), 0, SEEK_SET) != 0) {
        error = describe_errno(path);
        return false;
    }
    // The cap keeps the size within the 32-bit Block size.
    if (size > 0x7FFFFFFF) {
        error = "\"" + path + "\" is too large for an application image.";
        return false;
    }
    if (!allocate_block(block, uint32_t(size), executable)) {
        error = "Not enough memory to read \"" + path + "\".";
        return false;
    }
    if (std::fread(block.bytes, 1, size, file.get()) != size) {
        error = describe_errno(path);
        return false;
    }
    return true;
}

} // namespace

bool read_image_from_program(const std::string& program_path, uint32_t offset, ImageBlocks& out,
                             std::string& error) {
    File file(program_path);
    uint64_t size = 0;
    if (!file.get() || !file_size(file.get(), size)) {
        error = describe_errno(program_path);
        return false;
    }
    // An offset equal to the file size passes here; reading the first block's length then reports
    // truncation.
    if (offset > size || fseeko(file.get(), off_t(offset), SEEK_SET) != 0) {
        error = "The application image offset points past the end of \"" + program_path + "\".";
        return false;
    }
    // The reading order inside the program file.
    bool ok =
        read_length_prefixed(file.get(), size, out.code, true, "code block", program_path, error) &&
        read_length_prefixed(file.get(), size, out.code_fixups, false, "code fix-up list",
                             program_path, error) &&
        read_length_prefixed(file.get(), size, out.data, false, "data block", program_path,
                             error) &&
        read_length_prefixed(file.get(), size, out.data_fixups, false, "data fix-up list",
                             program_path, error);
    if (!ok)
        free_image_blocks(out);
    return ok;
}

bool read_image_from_block_files(const std::string& folder, ImageBlocks& out, std::string& error) {
    std::string base = folder.empty() ? std::string() : folder + "/";
    // The files are read in a different order from the program file's blocks, but each one lands
    // in its own field.
    bool ok = read_whole_file(base + "code1.dat", out.code, true, error) &&
              read_whole_file(base + "data1.dat", out.data, false, error) &&
              read_whole_file(base + "code2.dat", out.code_fixups, false, error) &&
              read_whole_file(base + "data2.dat", out.data_fixups, false, error);
    if (!ok)
        free_image_blocks(out);
    return ok;
}

void free_block(Block& block, bool executable) {
    if (block.bytes) {
        // The unmap length repeats allocate_block's one-byte rule for an empty block.
        if (executable)
            munmap(block.bytes, block.size ? block.size : 1);
        else
            std::free(block.bytes);
    }
    block = Block{};
}

void free_image_blocks(ImageBlocks& blocks) {
    free_block(blocks.code, true);
    free_block(blocks.code_fixups, false);
    free_block(blocks.data, false);
    free_block(blocks.data_fixups, false);
}

} // namespace rt
