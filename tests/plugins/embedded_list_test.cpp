// Reading the embedded plug-in list: well-formed lists in image order, and
// every kind of damage reported instead of read past the data block.
#include "runtime/plugins/plugins.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

using rt::plugins::EmbeddedPlugin;

// A data block holding plug-in records; references are absolute addresses
// inside it, as after relocation.
struct Block {
    // The block is zero-filled and word-aligned, so each record that record() appends starts on a
    // 4-byte boundary; 256 bytes hold every record these tests build.
    alignas(4) uint8_t bytes[256] = {};
    // The offset just past the last record, rounded up to a multiple of 4; range() covers only
    // this prefix, so bytes beyond it count as outside the data block.
    uint32_t used = 0;

    // References are 32-bit words, so the absolute address of a byte in the block is stored as a
    // 32-bit value.
    uint32_t address(uint32_t offset) const { return uint32_t(uintptr_t(bytes + offset)); }
    void put_word(uint32_t at, uint32_t value) { std::memcpy(bytes + at, &value, 4); }
    // Appends a record and returns its offset.
    uint32_t record(const std::string& name, const std::string& library) {
        // Record layout: a next-reference word (0 ends the list), a size word, a zero word, a
        // name-length byte, then the name and library bytes with no terminators.
        uint32_t at = used;
        put_word(at, 0);
        // The size counts from the zero word to the end of the library: 4 + 1 + name + library;
        // "first.so" with "ABC" gives 5 + 8 + 3 = 16.
        put_word(at + 4, uint32_t(5 + name.size() + library.size()));
        put_word(at + 8, 0);
        bytes[at + 12] = uint8_t(name.size());
        std::memcpy(bytes + at + 13, name.data(), name.size());
        std::memcpy(bytes + at + 13 + name.size(), library.data(), library.size());
        // The next record goes on a word boundary: "first.so" with "ABC" ends at 13 + 11 = 24, so
        // used = (24 + 3) & ~3 = 24; "second.so" then ends at 24 + 22 = 46 and used becomes 48.
        used = (at + 13 + uint32_t(name.size() + library.size()) + 3) & ~3u;
        return at;
    }
    rt::DataRange range() const { return {bytes, used}; }
    const void* at(uint32_t offset) const { return bytes + offset; }
};

TEST(EmbeddedList, RecordsAreReadInImageOrder) {
    Block b;
    uint32_t first = b.record("first.so", "ABC");
    uint32_t second = b.record("second.so", "");
    // Links the first record to the second by absolute address; the second's next word stays 0 and
    // ends the list.
    b.put_word(first, b.address(second));
    std::vector<EmbeddedPlugin> list;
    std::string error;
    ASSERT_TRUE(rt::plugins::read_embedded_plugins(b.at(first), b.range(), list, error)) << error;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "first.so");
    // The library field points into the block and has size bytes with no terminator, so the string
    // is built with an explicit length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list[0].library), list[0].size), "ABC");
    EXPECT_EQ(list[1].name, "second.so");
    EXPECT_EQ(list[1].size, 0u);
}

TEST(EmbeddedList, AnEmptyListReadsAsNothing) {
    Block b;
    // The list starts with one element, so an empty result shows the reader clears it; a null
    // start address means no list at all.
    std::vector<EmbeddedPlugin> list(1);
    std::string error;
    EXPECT_TRUE(rt::plugins::read_embedded_plugins(nullptr, b.range(), list, error));
    EXPECT_TRUE(list.empty());
}

TEST(EmbeddedList, DamageIsReportedNotRead) {
    struct Case {
        const char* what;
        void (*damage)(Block& b, uint32_t record);
        const char* message_part;
    };
    // Each case damages one freshly built record; message_part only has to appear somewhere in the
    // error text.
    const Case cases[] = {
        {"size past the block", [](Block& b, uint32_t r) { b.put_word(r + 4, 1000); },
         "size runs past"},
        {"size too small for its header", [](Block& b, uint32_t r) { b.put_word(r + 4, 4); },
         "size runs past"},
        {"name without an end", [](Block& b, uint32_t r) { b.bytes[r + 12] = 200; },
         "name runs past"},
        {"name with a slash", [](Block& b, uint32_t r) { b.bytes[r + 13] = '/'; },
         "not a file name"},
        {"empty name", [](Block& b, uint32_t r) { b.bytes[r + 12] = 0; }, "not a file name"},
        {"next outside the block", [](Block& b, uint32_t r) { b.put_word(r, b.address(250)); },
         "outside the data block"},
        {"list in a circle", [](Block& b, uint32_t r) { b.put_word(r, b.address(r)); }, "circle"},
    };
    // A fresh block per case keeps one case's damage out of the next; for "lib.so" with "bytes",
    // used is 24, so the address of offset 250 lies in the array but outside the range.
    for (const Case& c : cases) {
        Block b;
        uint32_t record = b.record("lib.so", "bytes");
        c.damage(b, record);
        std::vector<EmbeddedPlugin> list;
        std::string error;
        EXPECT_FALSE(rt::plugins::read_embedded_plugins(b.at(record), b.range(), list, error))
            << c.what;
        EXPECT_NE(error.find(c.message_part), std::string::npos) << c.what << ": " << error;
    }
}

// 52 bytes is the size of an ELF32 header; the identity sets the magic, class 1 (32-bit), data 1
// (little-endian) and version 1.
TEST(EmbeddedList, OnlyI386SharedObjectsPassTheLibraryCheck) {
    std::vector<uint8_t> header(52, 0);
    const uint8_t ident[] = {0x7F, 'E', 'L', 'F', 1, 1, 1};
    std::memcpy(header.data(), ident, sizeof ident);
    auto with = [&](uint16_t type, uint16_t machine, uint8_t cls) {
        std::vector<uint8_t> h = header;
        h[4] = cls;
        // e_type sits at offset 16 and e_machine at 18, both copied in host byte order.
        std::memcpy(&h[16], &type, 2);
        std::memcpy(&h[18], &machine, 2);
        return h;
    };
    auto check = [](const std::vector<uint8_t>& h) {
        return rt::plugins::is_i386_shared_object(h.data(), uint32_t(h.size()));
    };
    EXPECT_TRUE(check(with(3, 3, 1)));   // ET_DYN, EM_386, 32-bit
    EXPECT_FALSE(check(with(2, 3, 1)));  // an executable
    EXPECT_FALSE(check(with(3, 62, 1))); // x86-64
    EXPECT_FALSE(check(with(3, 3, 2)));  // 64-bit class
    std::vector<uint8_t> short_one = with(3, 3, 1);
    // A 40-byte buffer is shorter than the 52-byte header, so it is refused even though its type,
    // machine and class fields are right.
    short_one.resize(40);
    EXPECT_FALSE(check(short_one));
}

} // namespace
