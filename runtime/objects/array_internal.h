// What the array entries share: the checks every entry starts with, the
// element kinds as types, and the tree of vectors below an array record.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "runtime/objects/array.h"
#include "runtime/objects/array_fault.h"
#include "runtime/objects/object.h"
#include "runtime/objects/string.h"

// Entries of the String and object families that array elements use to hold
// their references.
extern "C" {
void RuntimeLockString(rt::String* s);
void RuntimeUnlockString(rt::String* s);
int32_t StringStrCompare(rt::String* a, rt::String* b, int32_t mode);
rt::Object* RuntimeLockObject(rt::Object* object);
void RuntimeUnlockObject(rt::Object* object);
}

namespace rt {

static_assert(sizeof(void*) == 4, "array elements hold references in 4-byte slots");

constexpr uint32_t kArrayMarker = 0x41525259; // "ARRY"

inline bool is_live(const Array* array) {
    return array && array->marker == kArrayMarker;
}

// True when `array` can be used; otherwise shows the assertion dialog of a
// nil array with `line` of "commonruntime.cpp".
inline bool check_live(const Array* array, int line = kLineNilArray) {
    if (is_live(array))
        return true;
    array_assertion(kCommonRuntimeFile, line);
    return false;
}

// True when `index` is within 0 .. `upper_bound`; otherwise raises
// OutOfBoundsException.
inline bool check_index(int32_t index, int32_t upper_bound) {
    if (index >= 0 && index <= upper_bound)
        return true;
    array_out_of_bounds();
    return false;
}

// True when elements of `kind` may be read from `array` (nothing stored yet,
// or the same kind); otherwise shows the assertion dialog.
inline bool check_reads_as(const Array* array, ElementKind kind) {
    if (array->kind == kind || array->kind == ElementKind::none)
        return true;
    array_assertion(kArrayFile, kLineElementKind);
    return false;
}

// As check_reads_as, and an array that holds nothing yet takes `kind`.
inline bool claim_kind(Array* array, ElementKind kind) {
    if (!check_reads_as(array, kind))
        return false;
    array->kind = kind;
    return true;
}

inline void reset_access(Array* array) {
    array->access_level = 0;
    array->access_vector = nullptr;
}

// The vector stored as element `index` of a vector above the last dimension.
inline ElementVector* child_at(const ElementVector& vector, int32_t index) {
    return reinterpret_cast<ElementVector*>(uintptr_t(vector.read4(index)));
}

// The vector one level down at `index`, made (with the count grown to
// index + 1) when it is missing.
ElementVector* ensure_child(ElementVector& vector, int32_t index);

// Frees everything below and in `vector`, which is at `depth` (1 = top) of
// an array of `dimensions` whose elements are `kind`, releasing Strings and
// objects; the vector is left empty.
void release_tree(ElementVector& vector, int32_t depth, int32_t dimensions, ElementKind kind);

// Cuts every vector at depth `target` below `vector` (at `depth`) to at most
// `count` elements, freeing what lies beyond.
void truncate_level(ElementVector& vector, int32_t depth, int32_t target, int64_t count,
                    int32_t dimensions, ElementKind kind);

// Makes a leaf vector hold elements of `kind`'s size before it first gets
// storage. False (after the assertion dialog) when it cannot.
bool prepare_leaf(ElementVector& vector, ElementKind kind);

// ---- Element kinds as types ----------------------------------------------
// Each names the value type of its entries, how a value sits in a vector and
// how a stored value is held (Strings and objects hold one reference).

struct IntElement {
    using Value = int32_t;
    static constexpr ElementKind kind = ElementKind::number4;
    static Value load(const ElementVector& v, int32_t i) { return int32_t(v.read4(i)); }
    static void store(ElementVector& v, int32_t i, Value x) { v.write4(i, uint32_t(x)); }
    static void insert(ElementVector& v, int32_t i, Value x) { v.insert4(i, uint32_t(x)); }
    static void retain(Value) {}
    static void release(Value) {}
};

struct SingleElement {
    using Value = float;
    static constexpr ElementKind kind = ElementKind::number4;
    static Value load(const ElementVector& v, int32_t i) {
        return std::bit_cast<float>(v.read4(i));
    }
    static void store(ElementVector& v, int32_t i, Value x) {
        v.write4(i, std::bit_cast<uint32_t>(x));
    }
    static void insert(ElementVector& v, int32_t i, Value x) {
        v.insert4(i, std::bit_cast<uint32_t>(x));
    }
    static void retain(Value) {}
    static void release(Value) {}
};

struct DoubleElement {
    using Value = double;
    static constexpr ElementKind kind = ElementKind::number8;
    static Value load(const ElementVector& v, int32_t i) { return v.read8(i); }
    static void store(ElementVector& v, int32_t i, Value x) { v.write8(i, x); }
    static void insert(ElementVector& v, int32_t i, Value x) { v.insert8(i, x); }
    static void retain(Value) {}
    static void release(Value) {}
};

template <class T> struct ReferenceSlots {
    static T* load(const ElementVector& v, int32_t i) {
        return reinterpret_cast<T*>(uintptr_t(v.read4(i)));
    }
    static void store(ElementVector& v, int32_t i, T* x) { v.write4(i, uint32_t(uintptr_t(x))); }
    static void insert(ElementVector& v, int32_t i, T* x) { v.insert4(i, uint32_t(uintptr_t(x))); }
};

struct StringElement : ReferenceSlots<String> {
    using Value = String*;
    static constexpr ElementKind kind = ElementKind::string;
    static void retain(Value x) { RuntimeLockString(x); }
    static void release(Value x) { RuntimeUnlockString(x); }
};

struct ObjectElement : ReferenceSlots<Object> {
    using Value = Object*;
    static constexpr ElementKind kind = ElementKind::object;
    static void retain(Value x) { RuntimeLockObject(x); }
    static void release(Value x) { RuntimeUnlockObject(x); }
};

// Stores `value` at `index` (which must be below the count): the new value
// gets its reference before the old one loses its own, and the old one is
// released only after the slot no longer holds it.
template <class E> void replace_element(ElementVector& v, int32_t index, typename E::Value value) {
    if constexpr (std::is_arithmetic_v<typename E::Value>) {
        E::store(v, index, value);
    } else {
        E::retain(value);
        typename E::Value old = E::load(v, index);
        E::store(v, index, value);
        E::release(old);
    }
}

// The element at `index` for the caller (0 / nil beyond the count), with a
// new reference for Strings and objects.
template <class E> typename E::Value take_element(const ElementVector& v, int32_t index) {
    if (index >= v.count())
        return typename E::Value{};
    typename E::Value value = E::load(v, index);
    E::retain(value);
    return value;
}

} // namespace rt
