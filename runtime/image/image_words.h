// Reading and writing the 32-bit words of image blocks, which need not be
// aligned, and turning words into addresses and back (the image is 32-bit).
#pragma once

#include <cstdint>
#include <cstring>

namespace rt {

inline uint32_t read_word(const void* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void write_word(void* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

inline uint32_t address_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

inline const uint32_t* words_at(uint32_t address) {
    return reinterpret_cast<const uint32_t*>(uintptr_t(address));
}

} // namespace rt
