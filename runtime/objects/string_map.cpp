#include "runtime/objects/string_map.h"

namespace rt {

StringMap::~StringMap() {
    for (auto& bucket : m_buckets) {
        for (Entry& entry : bucket)
            RuntimeUnlockString(entry.key);
    }
}

uint32_t StringMap::hash(std::string_view key) {
    uint32_t hash = 0;
    for (char c : key) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        const auto byte = static_cast<int32_t>(static_cast<int8_t>(c));
        hash = (hash * 4) ^ static_cast<uint32_t>(byte);
    }
    return hash;
}

void StringMap::insert(std::string_view key, void* value) {
    const uint32_t h = hash(key);
    m_buckets[h & 0xFF].push_back({h, make_string(key), value});
    ++m_size;
}

const StringMap::Entry* StringMap::lookup(std::string_view key) const {
    const uint32_t h = hash(key);
    for (const Entry& entry : m_buckets[h & 0xFF]) {
        if (entry.hash == h && names_equal(string_view_of(entry.key), key))
            return &entry;
    }
    return nullptr;
}

void* StringMap::find(std::string_view key) const {
    const Entry* entry = lookup(key);
    return entry ? entry->value : nullptr;
}

bool StringMap::remove(std::string_view key) {
    const Entry* entry = lookup(key);
    if (!entry)
        return false;
    auto& bucket = m_buckets[entry->hash & 0xFF];
    const auto at = bucket.begin() + (entry - bucket.data());
    RuntimeUnlockString(at->key);
    bucket.erase(at);
    --m_size;
    return true;
}

} // namespace rt
