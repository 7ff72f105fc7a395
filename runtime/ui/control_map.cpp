/*
 * Stores controls under case-insensitive keys in hash buckets, while m_order keeps the same
 * controls in first-insertion order. Each entry records its index in m_order, so replacing a key
 * updates both places without moving the control. The map takes one reference per stored control
 * and drops them all in clear, which the destructor calls.
 */
#include "runtime/ui/control_map.h"

#include "runtime/objects/objects.h"
#include "runtime/ui/names.h"

namespace rt::ui {

ControlMap::~ControlMap() {
    clear();
}

// FNV-1a over the folded bytes, folded to 8 bits.
uint8_t ControlMap::bucket_of(std::string_view key) {
    uint32_t h = 2166136261u;
    for (char c : key)
        h = (h ^ fold(uint8_t(c))) * 16777619u;
    // All four bytes of the hash are combined into one, so every part of it affects the bucket.
    return uint8_t(h ^ (h >> 8) ^ (h >> 16) ^ (h >> 24));
}

void ControlMap::insert(std::string_view key, Object* control) {
    // The new control is locked before the replaced one is unlocked, so storing the same control
    // again under its key never releases it.
    RuntimeLockObject(control);
    for (Entry& e : m_buckets[bucket_of(key)]) {
        if (same_name(e.key, key)) {
            Object* old = e.control;
            e.control = control;
            m_order[e.position] = control;
            RuntimeUnlockObject(old);
            return;
        }
    }
    // The new entry's position is the index its control takes in m_order.
    m_buckets[bucket_of(key)].push_back({std::string(key), control, m_order.size()});
    m_order.push_back(control);
}

Object* ControlMap::find(std::string_view key) const {
    for (const Entry& e : m_buckets[bucket_of(key)]) {
        if (same_name(e.key, key))
            return e.control;
    }
    return nullptr;
}

void ControlMap::clear() {
    std::vector<Object*> order;
    // The list is swapped out and the buckets emptied before any control is unlocked, so code run
    // by an unlock sees an empty map.
    order.swap(m_order);
    for (auto& bucket : m_buckets)
        bucket.clear();
    for (Object* control : order)
        RuntimeUnlockObject(control);
}

std::string control_key(std::string_view name, int32_t index) {
    // INT32_MIN marks a control outside any array; otherwise "Box" with index 3 gives "Box$3".
    if (index == INT32_MIN)
        return std::string(name);
    return std::string(name) + "$" + std::to_string(index);
}

} // namespace rt::ui
