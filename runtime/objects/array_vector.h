// The element vector: a growable run of 4- or 8-byte elements, the storage
// of one level of an array and of other runtime lists.
#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/objects/array_fault.h"

namespace rt {

// Elements are 4 bytes (integers, singles, Booleans, references) until the
// vector is switched to 8 bytes for doubles. Elements at or beyond count()
// read as zero. Index errors show the assertion dialog (code 4, "array.cpp")
// and the access does nothing; a read then gives 0.
class ElementVector {
  public:
    ElementVector() = default;
    ~ElementVector() { release_storage(); }
    ElementVector(const ElementVector&) = delete;
    ElementVector& operator=(const ElementVector&) = delete;

    int32_t count() const { return m_count; }
    int32_t capacity() const { return m_capacity; }
    int32_t element_size() const { return m_element_size; }

    // Switches between 4- and 8-byte elements. Only a vector without storage
    // can switch; returns whether the vector now has `size`-byte elements.
    bool set_element_size(int32_t size);

    // Makes the vector hold exactly `n` elements (n < 0 counts as 0):
    // elements past n are dropped, new ones are zero. Ends the process when
    // memory is exhausted, which includes any `n` beyond 32-bit counts.
    void set_count(int64_t n);

    uint32_t read4(int32_t index) const {
        uint32_t value = 0;
        if (valid(index, 4, kLineRead4))
            std::memcpy(&value, slot(index), 4);
        return value;
    }
    void write4(int32_t index, uint32_t value) {
        if (valid(index, 4, kLineWrite4))
            std::memcpy(slot(index), &value, 4);
    }
    double read8(int32_t index) const {
        double value = 0.0;
        if (valid(index, 8, kLineRead8))
            std::memcpy(&value, slot(index), 8);
        return value;
    }
    void write8(int32_t index, double value) {
        if (valid(index, 8, kLineWrite8))
            std::memcpy(slot(index), &value, 8);
    }

    // Inserts at `index` (0 .. count), moving later elements up by one. A
    // full vector grows its capacity by at least 16 elements.
    void insert4(int32_t index, uint32_t value);
    void insert8(int32_t index, double value);

    // Removes element `index`, moving later elements down by one. Nothing is
    // released: the caller owns what the element referred to.
    void remove(int32_t index);

    // The storage itself (nullptr without storage); count() elements of
    // element_size() bytes. Sorting works on it in place.
    uint8_t* data() { return m_storage; }

    // Frees the storage; the vector is then empty.
    void release_storage();

  private:
    // True when `index` names an element and elements are `size` bytes;
    // otherwise shows the assertion dialog with `line`.
    bool valid(int32_t index, int32_t size, int line) const {
        if (uint32_t(index) < uint32_t(m_count) && size == m_element_size) [[likely]]
            return true;
        report_bad_access(line);
        return false;
    }
    [[gnu::cold]] static void report_bad_access(int line);
    void reserve(int32_t n);
    uint8_t* slot(int32_t index) const { return m_storage + index * m_element_size; }

    uint8_t* m_storage = nullptr;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    int32_t m_element_size = 4;
};
static_assert(sizeof(ElementVector) == 16);

} // namespace rt
