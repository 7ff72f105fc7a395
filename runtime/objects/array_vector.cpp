/*
 * Holds the elements of one array level as one block of 4- or 8-byte slots, grown with realloc and
 * zero-filled when the count rises. The element size can change only while no storage exists.
 * set_count, the inserts and remove keep m_count within m_capacity, and release_storage returns
 * the vector to its empty state. Bad indices or sizes show the assertion dialog with a line of
 * "array.cpp"; sizes past the storage limit go to runtime_out_of_memory.
 */
#include "runtime/objects/array_vector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/objects/array_fault.h"
#include "runtime/objects/fault.h"

namespace rt {
namespace {

constexpr int32_t kGrowthStep = 16;
// Storage is kept below 2 GiB so that byte offsets fit in 32 bits.
constexpr uint64_t kMaxStorageBytes = 0x7FFFFFF0u;

} // namespace

bool ElementVector::set_element_size(int32_t size) {
    if (size == m_element_size)
        return true;
    // Once storage exists the size is fixed, because stored bytes would be read at the wrong
    // width; only 4 and 8 are accepted.
    if (m_storage || (size != 4 && size != 8))
        return false;
    m_element_size = size;
    return true;
}

// Grows the storage to hold at least `n` elements. Capacity grows by half
// again (never less than 16 elements) so that element-by-element growth
// stays linear; the count is unchanged.
void ElementVector::reserve(int32_t n) {
    if (n <= m_capacity)
        return;
    // For example, capacity 0 grows to 16, 32 grows to 48 and 100 grows to 150; a larger request
    // is taken as it is.
    int64_t wanted = int64_t(m_capacity) + std::max<int64_t>(kGrowthStep, m_capacity / 2);
    if (wanted < n)
        wanted = n;
    // When the growth step alone would pass the limit, exactly n is tried before giving up.
    if (uint64_t(wanted) * m_element_size > kMaxStorageBytes)
        wanted = n;
    if (uint64_t(wanted) * m_element_size > kMaxStorageBytes)
        runtime_out_of_memory();
    void* grown = std::realloc(m_storage, size_t(wanted) * m_element_size);
    if (!grown)
        runtime_out_of_memory();
    m_storage = static_cast<uint8_t*>(grown);
    m_capacity = int32_t(wanted);
}

void ElementVector::set_count(int64_t wanted) {
    if (wanted > INT32_MAX)
        runtime_out_of_memory();
    int32_t n = wanted < 0 ? 0 : int32_t(wanted);
    // A negative count is taken as 0, which frees the storage rather than keeping an empty block.
    if (n == 0) {
        release_storage();
        return;
    }
    if (n > m_count) {
        reserve(n);
        // Elements added this way read as 0 / nil until they are written.
        std::memset(slot(m_count), 0, size_t(n - m_count) * m_element_size);
    } else if (n < m_capacity / 2) {
        // Give back most of the storage after a large shrink.
        if (void* shrunk = std::realloc(m_storage, size_t(n) * m_element_size)) {
            m_storage = static_cast<uint8_t*>(shrunk);
            m_capacity = n;
        }
    }
    m_count = n;
}

void ElementVector::report_bad_access(int line) {
    array_assertion(kArrayFile, line);
}

void ElementVector::insert4(int32_t index, uint32_t value) {
    // The element size must already be 4; unlike insert8, this does not switch the size.
    if (index < 0 || index > m_count || m_element_size != 4) {
        array_assertion(kArrayFile, kLineInsert4);
        return;
    }
    reserve(m_count + 1);
    std::memmove(slot(index + 1), slot(index), size_t(m_count - index) * 4);
    std::memcpy(slot(index), &value, 4);
    ++m_count;
}

void ElementVector::insert8(int32_t index, double value) {
    // This switches a vector that has no storage yet to 8-byte elements.
    if (index < 0 || index > m_count || !set_element_size(8)) {
        array_assertion(kArrayFile, kLineInsert8);
        return;
    }
    reserve(m_count + 1);
    std::memmove(slot(index + 1), slot(index), size_t(m_count - index) * 8);
    std::memcpy(slot(index), &value, 8);
    ++m_count;
}

void ElementVector::remove(int32_t index) {
    if (index < 0 || index >= m_count) {
        array_assertion(kArrayFile, kLineRemove);
        return;
    }
    // The storage is kept and only the count drops.
    std::memmove(slot(index), slot(index + 1), size_t(m_count - index - 1) * m_element_size);
    --m_count;
}

void ElementVector::release_storage() {
    std::free(m_storage);
    m_storage = nullptr;
    m_count = 0;
    m_capacity = 0;
}

} // namespace rt
