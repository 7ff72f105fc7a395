// Routines that image code calls for a plug-in property's accessor: each
// puts the property's own parameter word in place of the one the caller
// pushed and jumps to the accessor. Image code cannot know that word when
// the runtime keeps the property (it is the field's offset, fixed only when
// the class is resolved), so "!" imports of properties bind to these.
//
// A thunk is i386 machine code, written into pages that are never writable
// and executable at once: a page is made writable only while a thunk is
// added, and executable again before anything can call it.
#include "runtime/plugins/registry.h"

#include <cstring>
#include <map>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace rt::plugins {
namespace {

// mov dword [esp+8], parameter   -- the caller's parameter slot: at entry
//                                   [esp] is the return address, [esp+4]
//                                   the object, [esp+8] the parameter word
// jmp accessor                   -- the accessor returns to the caller
// The slot belongs to the callee under the C calling convention, so
// replacing it is allowed; the value (one word or a double) and the result
// (EAX, AL or the floating-point stack) pass through untouched.
constexpr uint8_t kStoreParameter[] = {0xC7, 0x44, 0x24, 0x08};
constexpr uint8_t kJump = 0xE9;
constexpr size_t kThunkSize = 16; // 13 bytes, padded with int3
constexpr uint8_t kPadding = 0xCC;

struct Page {
    uint8_t* bytes;
    size_t used;
};

std::vector<Page> g_pages;
// One thunk per accessor and parameter, however often it is imported.
std::map<std::pair<void*, int32_t>, void*> g_made;

size_t page_size() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

void put_word(uint8_t* at, uint32_t value) {
    std::memcpy(at, &value, 4);
}

uint32_t address_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

// A page with room for one more thunk, writable; nullptr when none can be mapped.
Page* writable_page() {
    if (!g_pages.empty() && g_pages.back().used + kThunkSize <= page_size()) {
        Page& page = g_pages.back();
        if (mprotect(page.bytes, page_size(), PROT_READ | PROT_WRITE) != 0)
            return nullptr;
        return &page;
    }
    void* p =
        mmap(nullptr, page_size(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    g_pages.push_back({static_cast<uint8_t*>(p), 0});
    return &g_pages.back();
}

// Writes a thunk; nullptr when no page can be had.
void* new_thunk(void* accessor, int32_t parameter) {
    Page* page = writable_page();
    if (!page)
        return nullptr;
    uint8_t* at = page->bytes + page->used;
    std::memset(at, kPadding, kThunkSize);
    std::memcpy(at, kStoreParameter, sizeof kStoreParameter);
    put_word(at + 4, uint32_t(parameter));
    at[8] = kJump;
    // Relative to the end of the jump; wraps within the 32-bit address space.
    put_word(at + 9, address_of(accessor) - (address_of(at) + 13));
    page->used += kThunkSize;
    if (mprotect(page->bytes, page_size(), PROT_READ | PROT_EXEC) != 0)
        return nullptr;
    __builtin___clear_cache(reinterpret_cast<char*>(at), reinterpret_cast<char*>(at + kThunkSize));
    return at;
}

} // namespace

void* parameter_thunk(void* accessor, int32_t parameter) {
    void*& made = g_made[{accessor, parameter}];
    if (!made)
        made = new_thunk(accessor, parameter);
    return made;
}

void release_parameter_thunks() {
    for (const Page& page : g_pages)
        munmap(page.bytes, page_size());
    g_pages.clear();
    g_made.clear();
}

} // namespace rt::plugins
