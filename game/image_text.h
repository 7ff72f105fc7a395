// String constants that live in the image as String records, and owning
// references to Strings the runtime hands back.
//
//   info_box("There are no more cards to deal."_text);
//
// A constant is a record {count 1, text, length, length} whose text is a
// length byte, the bytes and a NUL. Its buffer-size field holds the length
// (not length + 2), which is how the runtime knows never to free it. The
// record is built at compile time but kept writable, because locking and
// unlocking a String changes its count.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// The bytes of a string literal, usable as a template argument.
template <unsigned N> struct Literal {
    char chars[N];
    constexpr Literal(const char (&s)[N]) {
        for (unsigned i = 0; i < N; ++i)
            chars[i] = s[i];
    }
    static constexpr int32_t length = int32_t(N) - 1;
};

// Length byte (capped at 255 like the runtime's), the bytes and the NUL.
template <unsigned N> struct PrefixedText {
    uint8_t bytes[N + 1];
    constexpr PrefixedText(const Literal<N>& literal) : bytes{} {
        bytes[0] = uint8_t(N - 1 > 255 ? 255 : N - 1);
        for (unsigned i = 0; i < N; ++i)
            bytes[i + 1] = uint8_t(literal.chars[i]);
    }
};

template <Literal L> inline constexpr PrefixedText<sizeof(L.chars)> image_text_bytes{L};

template <Literal L>
inline constinit String image_text_record{1, image_text_bytes<L>.bytes, uint32_t(L.length),
                                          L.length};

// "text"_text is the image's String constant for that text.
template <Literal L> constexpr String* operator""_text() {
    return &image_text_record<L>;
}

// An owning reference to a String: the reference is dropped when the
// holder goes. Nil is the empty string.
class Str {
  public:
    Str() = default;
    Str(const Str& other) : m_string(other.m_string) { RuntimeLockString(m_string); }
    Str(Str&& other) : m_string(other.m_string) { other.m_string = nullptr; }
    ~Str() { RuntimeUnlockString(m_string); }
    Str& operator=(Str other) {
        String* old = m_string;
        m_string = other.m_string;
        other.m_string = old;
        return *this;
    }

    // Takes over the reference that a runtime entry returned.
    static Str adopt(String* s) {
        Str out;
        out.m_string = s;
        return out;
    }
    // Adds a reference of its own to a borrowed String.
    static Str share(String* s) {
        RuntimeLockString(s);
        return adopt(s);
    }

    String* get() const { return m_string; }

  private:
    String* m_string = nullptr;
};

// True when the two texts are equal under the runtime's String comparison.
inline bool same_text(String* a, String* b) {
    return RuntimeStringCompare(a, b) == 0;
}

// A String field of an object: holds one reference to its value. The
// runtime zero-fills objects, so a fresh field holds nil.
class StringField {
  public:
    String* get() const { return m_string; }
    void set(String* value) {
        RuntimeLockString(value);
        String* old = m_string;
        m_string = value;
        RuntimeUnlockString(old);
    }
    void clear() { set(nullptr); }

  private:
    String* m_string;
};

} // namespace game
