// Helpers shared by the string function files; not part of the module's
// public header.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/objects/string.h"

namespace rt {

// Where the assertion dialog says String checks failed.
constexpr const char* kStringFile = "string.cpp";
constexpr int kLineLock = 25;
constexpr int kLineUnlock = 35;
constexpr int kLineWritableByte = 200;
constexpr int kLineFieldOffset = 0; // stringGetter / stringSetter outside the instance

// The reporter String checks call; rt::runtime_assertion unless a test has
// installed another. Returns the one it replaces.
using StringAssertion = void (*)(int code, const char* file, int line);
StringAssertion exchange_string_assertion(StringAssertion handler);

// Length of `s` in bytes (nil gives 0).
inline int32_t length_of(const String* s) {
    return s ? s->length : 0;
}

// The `count` bytes of `s` from offset `offset` (0-based, already inside the
// text), as an owned String: `s` itself with a new reference when that is the
// whole text, nil when count <= 0.
String* substring(String* s, int32_t offset, int32_t count);

// `s` with every byte passed through `map` (nil stays nil).
String* map_bytes(String* s, uint8_t (*map)(uint8_t));

// The position (from 1) StringInStr reports for `find` in `s` from `start`.
int32_t instr_position(int32_t start, std::string_view s, std::string_view find,
                       size_t (*search)(std::string_view, std::string_view, size_t));

} // namespace rt
