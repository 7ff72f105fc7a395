// The String value and the string functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/objects/casing.h"
#include "runtime/objects/math_functions.h"

namespace rt {

struct Object;

// One String value; nil is the empty string.
struct String {
    int32_t refs;
    uint8_t* text; // text[0] length prefix (capped at 255), text[1..length], NUL
    uint32_t buffer_size;
    int32_t length;
};
static_assert(sizeof(String) == 16);

// The bytes of `s` (nil gives an empty view).
inline std::string_view string_view_of(const String* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s->text) + 1, s->length)
             : std::string_view();
}

// A new String (one reference, owned by the caller) holding `bytes`; nil for
// an empty text or when the text block cannot be had.
String* make_string(std::string_view bytes);

// A new String of `length` bytes whose text the caller fills in through
// string_bytes(); nil for length <= 0 or when the text block cannot be had.
String* alloc_string(int32_t length);

// The text bytes of a String made by alloc_string (not the length prefix).
inline uint8_t* string_bytes(String* s) {
    return s->text + 1;
}

// The bytes of `s` as a std::string.
inline std::string to_std_string(const String* s) {
    return std::string(string_view_of(s));
}

// True for the String records of the application image: their buffer-size
// field holds the length instead of length + 2. They are never freed and never
// written to.
bool is_image_constant(const String* s);

// `s` with one more reference (nil stays nil); the same as RuntimeLockString.
String* retain_string(String* s);

// A writable pointer to byte `index` (from 0) of the String held in
// `*holder`. When the String is shared (or an image constant) the holder's
// reference is first replaced by a private copy. An index outside the text
// shows the assertion dialog and gives nullptr.
uint8_t* string_writable_byte(String** holder, int32_t index);

// Case-insensitive search through the Windows-1252 upper-case table: the
// offset (from 0) of the first occurrence of `find` at or after `from`, or
// npos. An empty `find` matches at `from`.
size_t find_ignoring_case(std::string_view text, std::string_view find, size_t from);

// Exact-byte search; long patterns over long texts use Boyer-Moore. Same
// results as std::string_view::find.
size_t find_bytes(std::string_view text, std::string_view find, size_t from);

// Compares two texts in the Windows-1252 collation order: letters by their
// base letter first, then accents, then (unless `ignore_case`) case; ligatures
// as their two letters. Returns -1, 0 or 1.
int collate(std::string_view a, std::string_view b, bool ignore_case);

} // namespace rt

// Runtime entries of the string family (bound by name; C calling convention).
// Strings returned belong to the caller; String arguments are borrowed.
extern "C" {
void RuntimeLockString(rt::String* s);
void RuntimeUnlockString(rt::String* s);
rt::String* RuntimeAddString(rt::String* a, rt::String* b);
int32_t RuntimeStringCompare(rt::String* a, rt::String* b);
rt::String* stringGetter(rt::Object* object, int32_t offset);
void stringSetter(rt::Object* object, int32_t offset, rt::String* value);

rt::String* StringLeft(rt::String* s, int32_t n);
rt::String* StringRight(rt::String* s, int32_t n);
rt::String* StringMid2(rt::String* s, int32_t start);
rt::String* StringMid3(rt::String* s, int32_t start, int32_t n);
int32_t StringLen(rt::String* s);
int32_t StringAsc(rt::String* s);
rt::String* StringChr(int32_t code);
rt::String* StringUCase(rt::String* s);
rt::String* StringLCase(rt::String* s);
rt::String* StringTitleCase(rt::String* s);
int32_t StringInStr(int32_t start, rt::String* s, rt::String* find);
int32_t StringInStrB(int32_t start, rt::String* s, rt::String* find);
rt::String* StringNthField(rt::String* s, rt::String* separator, int32_t n);
int32_t StringCountFields(rt::String* s, rt::String* separator);
rt::String* StringReplace(rt::String* s, rt::String* find, rt::String* replacement);
rt::String* StringReplaceAll(rt::String* s, rt::String* find, rt::String* replacement);
int32_t StringStrCompare(rt::String* a, rt::String* b, int32_t mode);

double StringVal(rt::String* s);
rt::String* StringStr(double x);
rt::String* StringFormat(double x, rt::String* format);
rt::String* runCStr(double x);
double runCDbl(rt::String* s);
rt::String* RuntimeHex(int32_t value);
rt::String* RuntimeOct(int32_t value);

rt::String* runTrim(rt::String* s);
rt::String* runLTrim(rt::String* s);
rt::String* runRTrim(rt::String* s);

rt::String* StringDBCSLeft(rt::String* s, int32_t n);
rt::String* StringDBCSRight(rt::String* s, int32_t n);
rt::String* StringDBCSMid2(rt::String* s, int32_t start);
rt::String* StringDBCSMid3(rt::String* s, int32_t start, int32_t n);
int32_t StringDBCSLen(rt::String* s);
int32_t StringDBCSInStr(int32_t start, rt::String* s, rt::String* find);
int32_t StringDBCSAsc(rt::String* s);
rt::String* StringDBCSChr(int32_t code);
}

// The map and number formatting that go with Strings; included last because
// they build on the declarations above.
#include "runtime/objects/format_number.h"
#include "runtime/objects/string_map.h"
