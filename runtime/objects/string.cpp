#include "runtime/objects/string.h"
#include "runtime/objects/string_internal.h"

#include <cstring>

#include "runtime/objects/allocator.h"
#include "runtime/objects/fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/object_internal.h"

namespace rt {
namespace {

StringAssertion g_assertion = &runtime_assertion;

void string_assertion(int line) {
    g_assertion(4, kStringFile, line);
}

void release(String* s) {
    pool_free(s->text, s->buffer_size);
    pool_free(s, sizeof(String));
}

} // namespace

StringAssertion exchange_string_assertion(StringAssertion handler) {
    StringAssertion old = g_assertion;
    g_assertion = handler;
    return old;
}

String* alloc_string(int32_t length) {
    if (length <= 0)
        return nullptr;
    // The text block holds the length prefix, the text and a NUL.
    const uint32_t block = static_cast<uint32_t>(length) + 2;
    if (block < 2)
        return nullptr;
    auto* text = static_cast<uint8_t*>(pool_alloc(block));
    if (!text)
        return nullptr;
    auto* s = static_cast<String*>(pool_alloc(sizeof(String)));
    if (!s) {
        pool_free(text, block);
        runtime_out_of_memory();
    }
    text[0] = static_cast<uint8_t>(length > 255 ? 255 : length);
    text[block - 1] = 0;
    s->refs = 1;
    s->text = text;
    s->buffer_size = block;
    s->length = length;
    return s;
}

String* make_string(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFF0u)
        return nullptr;
    String* s = alloc_string(static_cast<int32_t>(bytes.size()));
    if (s)
        std::memcpy(string_bytes(s), bytes.data(), bytes.size());
    return s;
}

bool is_image_constant(const String* s) {
    return s && s->buffer_size != static_cast<uint32_t>(s->length) + 2;
}

String* retain_string(String* s) {
    RuntimeLockString(s);
    return s;
}

uint8_t* string_writable_byte(String** holder, int32_t index) {
    String* s = *holder;
    if (!s || index < 0 || index >= s->length) {
        string_assertion(kLineWritableByte);
        return nullptr;
    }
    // An image constant is referenced by the image's code as well, so even
    // with a count of 1 it is shared.
    if (s->refs != 1 || is_image_constant(s)) {
        String* copy = make_string(string_view_of(s));
        if (!copy)
            return nullptr;
        RuntimeUnlockString(s);
        *holder = s = copy;
    }
    return string_bytes(s) + index;
}

} // namespace rt

using rt::String;

extern "C" {

void RuntimeLockString(String* s) {
    if (!s)
        return;
    if (s->refs <= 0)
        rt::string_assertion(rt::kLineLock);
    ++s->refs;
}

// Drops one reference; the last one frees the text block and the record.
// Image constants are never freed: their text lives in the image.
void RuntimeUnlockString(String* s) {
    if (!s)
        return;
    if (s->refs <= 0)
        rt::string_assertion(rt::kLineUnlock);
    if (--s->refs == 0 && !rt::is_image_constant(s))
        rt::release(s);
}

// Concatenation. When one side is empty the other is returned shared.
String* RuntimeAddString(String* a, String* b) {
    if (!a || a->length <= 0)
        return rt::retain_string(b);
    if (!b || b->length <= 0)
        return rt::retain_string(a);
    const int64_t total = int64_t{a->length} + b->length;
    if (total > 0x7FFFFFF0)
        return nullptr;
    String* s = rt::alloc_string(static_cast<int32_t>(total));
    if (!s)
        return nullptr;
    std::memcpy(rt::string_bytes(s), a->text + 1, a->length);
    std::memcpy(rt::string_bytes(s) + a->length, b->text + 1, b->length);
    return s;
}

// Reads the String field at `offset` of an object, with a new reference. A
// nil object raises NilObjectException; an offset outside the instance shows
// the assertion dialog and gives nil.
String* stringGetter(rt::Object* object, int32_t offset) {
    if (!object) {
        rt::raise_nil_object();
        return nullptr;
    }
    if (!rt::is_field_offset(object, offset)) {
        rt::string_assertion(rt::kLineFieldOffset);
        return nullptr;
    }
    String* value;
    std::memcpy(&value, reinterpret_cast<char*>(object) + offset, sizeof value);
    return rt::retain_string(value);
}

// Stores `value` in the String field at `offset`, keeping one reference to
// it and dropping the field's old String. The new value is stored before the
// old one is dropped. Misuse is reported as by stringGetter and stores nothing.
void stringSetter(rt::Object* object, int32_t offset, String* value) {
    if (!object) {
        rt::raise_nil_object();
        return;
    }
    if (!rt::is_field_offset(object, offset)) {
        rt::string_assertion(rt::kLineFieldOffset);
        return;
    }
    char* field = reinterpret_cast<char*>(object) + offset;
    String* old;
    std::memcpy(&old, field, sizeof old);
    RuntimeLockString(value);
    std::memcpy(field, &value, sizeof value);
    RuntimeUnlockString(old);
}

} // extern "C"
