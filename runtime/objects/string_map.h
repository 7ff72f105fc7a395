// A map from names to values that ignores letter case, used for the window
// control maps and for finding classes by name.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/objects/string.h"

namespace rt {

class StringMap {
public:
    StringMap() = default;
    ~StringMap();
    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    // The hash of a key: over its bytes taken as signed 8-bit values with a-z
    // changed to A-Z, hash = (hash * 4) XOR byte, from 0.
    static uint32_t hash(std::string_view key);

    // Adds an entry for `key`. An earlier entry with an equal key keeps
    // winning lookups; the new one is found only after that one is removed.
    void insert(std::string_view key, void* value);

    // The value of the first entry whose key equals `key` under the name
    // folding, or nullptr.
    void* find(std::string_view key) const;
    void* find(const String* key) const { return find(string_view_of(key)); }

    // Removes the entry that find(key) would return; false if there is none.
    bool remove(std::string_view key);

    int32_t size() const { return m_size; }

    // Calls `visit(key, value)` for every entry, bucket by bucket.
    template <typename Visit> void for_each(Visit visit) const {
        for (const auto& bucket : m_buckets) {
            for (const Entry& entry : bucket)
                visit(string_view_of(entry.key), entry.value);
        }
    }

private:
    static constexpr int kBuckets = 256;

    struct Entry {
        uint32_t hash;
        String* key;
        void* value;
    };

    const Entry* lookup(std::string_view key) const;

    std::vector<Entry> m_buckets[kBuckets];
    int32_t m_size = 0;
};

} // namespace rt
