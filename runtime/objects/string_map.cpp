/*
 * Keeps entries in insertion order in one vector, plus 256 bucket lists of indices into it chosen
 * by the low 8 bits of the case-folded hash. Lookup scans only the key's bucket and checks the
 * stored hash before names_equal. The map releases each key String it made, on remove or
 * destruction.
 */
#include "runtime/objects/string_map.h"

namespace rt {

StringMap::~StringMap() {
    for (Entry& entry : m_entries)
        RuntimeUnlockString(entry.key);
}

uint32_t StringMap::hash(std::string_view key) {
    uint32_t hash = 0;
    for (char c : key) {
        // Folding a-z lets keys differing only in letter case share a hash; "ab" gives 65, then
        // 260 XOR 66 = 326, bucket 70.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        // Bytes above 127 become negative, so their sign-extended high bits enter the hash.
        const auto byte = static_cast<int32_t>(static_cast<int8_t>(c));
        hash = (hash * 4) ^ static_cast<uint32_t>(byte);
    }
    return hash;
}

void StringMap::insert(std::string_view key, void* value) {
    const uint32_t h = hash(key);
    // The entry's index equals the size before push_back.
    m_buckets[h & 0xFF].push_back(static_cast<int32_t>(m_entries.size()));
    m_entries.push_back({h, make_string(key), value});
}

void StringMap::set(std::string_view key, void* value) {
    const int32_t index = lookup(key);
    if (index < 0)
        insert(key, value);
    else
        m_entries[index].value = value;
}

int32_t StringMap::lookup(std::string_view key) const {
    const uint32_t h = hash(key);
    for (int32_t index : m_buckets[h & 0xFF]) {
        const Entry& entry = m_entries[index];
        if (entry.hash == h && names_equal(string_view_of(entry.key), key))
            return index;
    }
    return -1;
}

void* StringMap::find(std::string_view key) const {
    const int32_t index = lookup(key);
    return index < 0 ? nullptr : m_entries[index].value;
}

// Removal is rare (maps are mostly built once), so it simply renumbers the
// bucket lists.
bool StringMap::remove(std::string_view key) {
    const int32_t index = lookup(key);
    if (index < 0)
        return false;
    RuntimeUnlockString(m_entries[index].key);
    // Erasing shifts later entries down by one, so bucket indices above it are decremented below.
    m_entries.erase(m_entries.begin() + index);
    for (auto& bucket : m_buckets) {
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (*it == index) {
                it = bucket.erase(it);
            } else {
                if (*it > index)
                    --*it;
                ++it;
            }
        }
    }
    return true;
}

} // namespace rt
