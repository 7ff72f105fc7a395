// Code linking and data relocation on small hand-made blocks.
#include "runtime/image/code_linker.h"
#include "runtime/image/entry_table.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using rt::Block;
using rt::ImageBlocks;

// Pointers as the 32-bit words the linker and the relocator write, for comparing with block
// contents.
uint32_t address(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

// Owns the memory of hand-made blocks.
struct Blocks {
    std::vector<uint8_t> code, code_fixups, data, data_fixups;
    // These tests leave the data fix-up list empty.
    ImageBlocks view() {
        return {{code.data(), uint32_t(code.size())},
                {code_fixups.data(), uint32_t(code_fixups.size())},
                {data.data(), uint32_t(data.size())},
                {nullptr, 0}};
    }
    // memcpy reads a word at any byte offset, in host byte order.
    uint32_t code_word(uint32_t at) const {
        uint32_t v;
        std::memcpy(&v, code.data() + at, 4);
        return v;
    }
    uint32_t data_word(uint32_t at) const {
        uint32_t v;
        std::memcpy(&v, data.data() + at, 4);
        return v;
    }
};

// Appends the word low byte first.
void put32(std::vector<uint8_t>& out, uint32_t w) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(w >> (8 * i)));
}

void put_word_at(std::vector<uint8_t>& bytes, uint32_t at, uint32_t w) {
    std::memcpy(bytes.data() + at, &w, 4);
}

// Writes one kind 1 import record: the kind, the first site, a one-byte name length, then the name
// without a terminator.
void add_import(std::vector<uint8_t>& list, uint32_t first_site, const std::string& name) {
    list.push_back(1);
    put32(list, first_site);
    list.push_back(uint8_t(name.size()));
    list.insert(list.end(), name.begin(), name.end());
}

// Relocates a data block of `data_words` zero words with the fix-up list
// `words`. The result marks each word: C code base added, D data base added,
// . untouched.
struct Relocated {
    bool ok;
    std::string marks;
};

Relocated relocate(const std::vector<uint16_t>& words, uint32_t data_words, bool odd_byte = false) {
    // The code block is 16 zero bytes whose address marks code-base additions; each 16-bit list
    // word is stored low byte first.
    std::vector<uint8_t> code(16), data(4 * data_words, 0), list;
    for (uint16_t w : words) {
        list.push_back(uint8_t(w));
        list.push_back(uint8_t(w >> 8));
    }
    if (odd_byte)
        list.push_back(0x40); // would start a run if it were read
    // relocate_data releases the list with free().
    auto* owned = static_cast<uint8_t*>(std::malloc(list.size() + 1));
    // The copy fills all but one byte, which keeps the allocation non-empty even for an empty
    // list.
    std::copy(list.begin(), list.end(), owned);
    // The code fix-up block is left empty; relocate_data receives the list as the fourth block.
    ImageBlocks blocks{{code.data(), 16},
                       {},
                       {data.data(), uint32_t(data.size())},
                       {owned, uint32_t(list.size())}};
    std::string message;
    Relocated out{rt::relocate_data(blocks, message), {}};
    // Data words start at zero, so a relocated word equals the base that was added to it; '?'
    // marks anything else.
    for (uint32_t i = 0; i < data_words; ++i) {
        uint32_t v;
        std::memcpy(&v, data.data() + 4 * i, 4);
        out.marks += v == 0                      ? '.'
                     : v == address(code.data()) ? 'C'
                     : v == address(data.data()) ? 'D'
                                                 : '?';
    }
    return out;
}

struct FixupCase {
    const char* what;
    std::vector<uint16_t> words;
    bool odd_byte;
    std::string expected; // per data word: C code base added, D data base added, . untouched
};

// Test names show the case, not the bytes of the struct.
void PrintTo(const FixupCase& c, std::ostream* os) {
    *os << c.what;
}

class DataFixups : public testing::TestWithParam<FixupCase> {};

TEST_P(DataFixups, RelocateTheWordsTheListNames) {
    const FixupCase& c = GetParam();
    Relocated r = relocate(c.words, uint32_t(c.expected.size()), c.odd_byte);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.marks, c.expected) << c.what;
}

// As the cases show, the low byte plus one is the count: 0x4005 relocates six words and 0x8003
// skips four bytes. The cursor carries over between list words, so 0x8003 then 0x4200 leaves word
// 0 and relocates word 1 (".D..").
INSTANTIATE_TEST_SUITE_P(
    WordKinds, DataFixups,
    testing::Values(FixupCase{"0x4005 relocates six words", {0x4005}, false, "CCCCCC.."},
                    FixupCase{"0x4200 adds the data block", {0x4200}, false, "D..."},
                    FixupCase{"0x4600 adds the code block", {0x4601}, false, "CC.."},
                    FixupCase{"0x8003 skips four bytes", {0x8003, 0x4200}, false, ".D.."},
                    FixupCase{"0x8000 skips one byte at a time",
                              {0x8000, 0x8000, 0x8000, 0x8000, 0x4000},
                              false,
                              ".C.."},
                    FixupCase{
                        "0x2000 is ignored and the cursor stays", {0x2000, 0x4200}, false, "D..."},
                    FixupCase{"runs follow each other", {0x4000, 0x4201, 0x4000}, false, "CDDC"},
                    FixupCase{"an odd last byte is ignored", {0x4200}, true, "D..."},
                    FixupCase{"an empty list changes nothing", {}, false, ".."}));

TEST(DataFixupsBounds, ARunPastTheEndOfTheDataBlockIsRefused) {
    EXPECT_FALSE(relocate({0x4004}, 4).ok);         // five words into four
    EXPECT_FALSE(relocate({0x8FFF, 0x4200}, 4).ok); // skipped past the end
    EXPECT_TRUE(relocate({0x4003}, 4).ok);          // exactly to the end
}

// Runtime names resolve through the real entry table; a library symbol resolves only for "cosine",
// and to the library handle itself, so a patched operand shows which library was used.
rt::LinkServices services_with(rt::LibraryCache* cache) {
    rt::LinkServices s;
    s.find_entry = [](std::string_view name) { return rt::find_runtime_entry(name); };
    s.libraries = cache;
    s.library_symbol = [](void* lib, const char* name) -> void* {
        return std::strcmp(name, "cosine") == 0 ? lib : nullptr;
    };
    return s;
}

// Each site's word holds the offset of the next site, and 0 ends the chain; every site gets the
// entry address relative to the end of its 4-byte operand, e.g. site 20 gets entry - (code + 24).
// The lower-case name still binds to RuntimeInit.
TEST(CodeLinking, PatchesEverySiteOfAChainWithTheCallOperand) {
    Blocks b;
    b.code.assign(32, 0);
    put_word_at(b.code, 4, 20); // site 4 -> site 20 -> end
    put_word_at(b.code, 20, 0);
    add_import(b.code_fixups, 4, "runtimeinit");
    auto blocks = b.view();
    std::vector<rt::DeferredImport> deferred;
    std::string message;
    rt::LibraryCache cache([](const char*) -> void* { return nullptr; });
    ASSERT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
              rt::LinkStatus::linked);
    uint32_t entry = address(rt::find_runtime_entry("RuntimeInit"));
    EXPECT_EQ(b.code_word(4), entry - (address(b.code.data()) + 8));
    EXPECT_EQ(b.code_word(20), entry - (address(b.code.data()) + 24));
}

// An unknown runtime name does not fail linking: the chain words 8 and 0 stay as they were, and a
// first site of 0 leaves word 0 unpatched.
TEST(CodeLinking, UnknownNamesAndEmptyChainsLeaveTheCodeAlone) {
    Blocks b;
    b.code.assign(16, 0);
    put_word_at(b.code, 4, 8);
    put_word_at(b.code, 8, 0);
    put_word_at(b.code, 0, 0x12345678);
    add_import(b.code_fixups, 4, "NoSuchEntry");
    add_import(b.code_fixups, 0, "RuntimeInit"); // first site 0: nothing to patch
    auto blocks = b.view();
    std::vector<rt::DeferredImport> deferred;
    std::string message;
    rt::LibraryCache cache([](const char*) -> void* { return nullptr; });
    ASSERT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
              rt::LinkStatus::linked);
    EXPECT_EQ(b.code_word(0), 0x12345678u);
    EXPECT_EQ(b.code_word(4), 8u);
    EXPECT_EQ(b.code_word(8), 0u);
}

// A kind 2 record adds the data block's address to the code word at its site, turning the 40
// stored at offset 4 into data + 40.
TEST(CodeLinking, DataReferencesGetTheDataBlockAddressAndUnknownKindsAreSkipped) {
    Blocks b;
    b.code.assign(8, 0);
    b.data.assign(64, 0);
    put_word_at(b.code, 4, 40);
    b.code_fixups = {7, 9}; // two unknown kind bytes, consumed one at a time
    b.code_fixups.push_back(2);
    put32(b.code_fixups, 4);
    auto blocks = b.view();
    std::vector<rt::DeferredImport> deferred;
    std::string message;
    rt::LibraryCache cache([](const char*) -> void* { return nullptr; });
    ASSERT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
              rt::LinkStatus::linked);
    EXPECT_EQ(b.code_word(4), address(b.data.data()) + 40);
}

// The two imports name the same library in different letter case; the cache opens it once and both
// routines resolve to its handle, so site 8 gets the handle relative to code + 12.
TEST(CodeLinking, LibraryImportsLoadEachLibraryOnceWhateverItsLetterCase) {
    Blocks b;
    b.code.assign(16, 0);
    add_import(b.code_fixups, 4, "!Xlibmaths.so!cosine");
    add_import(b.code_fixups, 8, "!XLIBMATHS.SO!cosine");
    auto blocks = b.view();
    int opened = 0;
    static uint8_t fake_library[4];
    rt::LibraryCache cache([&](const char*) -> void* {
        ++opened;
        return fake_library;
    });
    std::vector<rt::DeferredImport> deferred;
    std::string message;
    ASSERT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
              rt::LinkStatus::linked);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(b.code_word(8), address(fake_library) - (address(b.code.data()) + 12));
}

// A missing library and a missing routine each fail linking with their own full message, which
// names the library without the rest of the import.
TEST(CodeLinking, MissingLibrariesAndRoutinesFailWithTheirMessages) {
    struct Case {
        std::string import;
        bool library_exists;
        std::string message;
    } cases[] = {
        {"!Xnowhere.so!cosine", false,
         "The application could not be loaded because a necessary shared library nowhere.so "
         "could not be found."},
        {"!Xlibmaths.so!sine", true,
         "The application could not be loaded because the routine sine could not be found in "
         "the shared library libmaths.so."},
    };
    for (const Case& c : cases) {
        Blocks b;
        b.code.assign(16, 0);
        add_import(b.code_fixups, 4, c.import);
        add_import(b.code_fixups, 8, "RuntimeInit"); // linking stops before this one
        auto blocks = b.view();
        static uint8_t fake_library[4];
        rt::LibraryCache cache(
            [&](const char*) -> void* { return c.library_exists ? fake_library : nullptr; });
        std::vector<rt::DeferredImport> deferred;
        std::string message;
        EXPECT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
                  rt::LinkStatus::failed);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(b.code_word(8), 0u);
    }
}

// Imports of this form are not resolved now but queued with their first site, the leading '!'
// dropped, and the later import first.
TEST(CodeLinking, PluginMemberImportsAreQueuedMostRecentFirst) {
    Blocks b;
    b.code.assign(16, 0);
    add_import(b.code_fixups, 4, "!Bevel!Draw");
    add_import(b.code_fixups, 8, "!Bevel!Width");
    auto blocks = b.view();
    std::vector<rt::DeferredImport> deferred;
    std::string message;
    rt::LibraryCache cache([](const char*) -> void* { return nullptr; });
    ASSERT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
              rt::LinkStatus::linked);
    ASSERT_EQ(deferred.size(), 2u);
    EXPECT_EQ(deferred[0].name, "Bevel!Width");
    EXPECT_EQ(deferred[0].first_site, 8u);
    EXPECT_EQ(deferred[1].name, "Bevel!Draw");
}

// Each case damages the list or the chain, so linking must report damaged instead of patching;
// e.g. a site word of 14 would put a 4-byte operand at bytes 14 to 17 of a 16-byte block, and 4 at
// site 4 points the chain at itself.
TEST(CodeLinking, DamagedListsAreRefusedWithoutWritingOutsideTheCode) {
    struct Case {
        const char* what;
        std::vector<uint8_t> list;
        uint32_t site_word; // stored at code offset 4
    };
    std::vector<Case> cases = {
        {"site beyond the code block", {}, 0},
        {"chain leaving the code block", {}, 14},
        {"chain looping", {}, 4},
        {"truncated import", {1, 4, 0, 0}, 0},
        {"name longer than the list", {1, 4, 0, 0, 0, 9, 'R'}, 0},
        {"truncated data reference", {2, 4, 0}, 0},
        {"data reference outside the code", {2, 13, 0, 0, 0}, 0},
    };
    // add_import appends to a vector, so the import records of the first three cases are added
    // after the list is built.
    add_import(cases[0].list, 100, "RuntimeInit");
    add_import(cases[1].list, 4, "RuntimeInit");
    add_import(cases[2].list, 4, "RuntimeInit");
    for (const Case& c : cases) {
        Blocks b;
        b.code.assign(16, 0);
        b.code_fixups = c.list;
        // Offset 4 holds the chain word that the chain cases read.
        put_word_at(b.code, 4, c.site_word);
        auto blocks = b.view();
        std::vector<rt::DeferredImport> deferred;
        std::string message;
        rt::LibraryCache cache([](const char*) -> void* { return nullptr; });
        EXPECT_EQ(rt::link_code(blocks, services_with(&cache), deferred, message),
                  rt::LinkStatus::damaged)
            << c.what;
        EXPECT_NE(message.find("damaged"), std::string::npos) << c.what;
    }
}

// Lookup ignores letter case but not length: a longer name and the empty name find nothing.
TEST(EntryTable, BindsNamesIgnoringLetterCase) {
    void* init = rt::find_runtime_entry("RuntimeInit");
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(rt::find_runtime_entry("runtimeinit"), init);
    EXPECT_EQ(rt::find_runtime_entry("RUNTIMEINIT"), init);
    EXPECT_EQ(rt::find_runtime_entry("RuntimeInitX"), nullptr);
    EXPECT_EQ(rt::find_runtime_entry(""), nullptr);
}

// Each pair of rows is compared once (j < i); the name check is an ASSERT, so a null name is never
// streamed.
TEST(EntryTable, EveryRowHasANameAndARoutineAndNamesAreUnique) {
    auto entries = rt::runtime_entries();
    ASSERT_FALSE(entries.empty());
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_NE(entries[i].name, nullptr);
        EXPECT_NE(entries[i].routine, nullptr) << entries[i].name;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(rt::entry_names_equal(entries[i].name, entries[j].name))
                << entries[i].name;
    }
}

} // namespace
