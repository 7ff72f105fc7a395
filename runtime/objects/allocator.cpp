#include "runtime/objects/allocator.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace rt {
namespace {

constexpr size_t kWordSize = 4;
constexpr size_t kPoolClasses = 63;
constexpr size_t kChunkSize = 8192;

// A free block keeps the link to the next free block of its class in its
// first word.
struct FreeBlock {
    FreeBlock* next;
};

// The pools' lock: held for a few instructions per allocation, so a spin
// on an atomic flag is far cheaper than a system mutex when uncontended.
class SpinLock {
  public:
    void lock() {
        while (m_held.exchange(true, std::memory_order_acquire)) {
            while (m_held.load(std::memory_order_relaxed))
                std::this_thread::yield();
        }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

  private:
    std::atomic<bool> m_held{false};
};

struct Pools {
    SpinLock lock;
    FreeBlock* free_lists[kPoolClasses + 1] = {};
    uint8_t* chunk = nullptr;
    size_t chunk_left = 0;
    size_t bytes_in_use = 0;
};

Pools& pools() {
    static Pools instance;
    return instance;
}

std::mutex& block_lock() {
    static std::mutex instance;
    return instance;
}

// Word class of a request: (bytes + 3) / 4, with an empty request served
// as one word so that every block is distinct and can hold a free link.
size_t word_class(size_t bytes) {
    size_t words = (bytes + kWordSize - 1) / kWordSize;
    return words == 0 ? 1 : words;
}

// Takes one block of `size` bytes from the current chunk, starting a new
// chunk when the rest is too small (the rest of the old chunk is abandoned).
void* cut_from_chunk(Pools& p, size_t size) {
    if (p.chunk_left < size) {
        void* chunk = block_alloc(kChunkSize);
        if (!chunk)
            return nullptr;
        p.chunk = static_cast<uint8_t*>(chunk);
        p.chunk_left = kChunkSize;
    }
    void* block = p.chunk;
    p.chunk += size;
    p.chunk_left -= size;
    return block;
}

} // namespace

void* block_alloc(size_t bytes) {
    std::lock_guard<std::mutex> guard(block_lock());
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void block_free(void* block) {
    std::lock_guard<std::mutex> guard(block_lock());
    std::free(block);
}

void* pool_alloc(size_t bytes) {
    size_t cls = word_class(bytes);
    if (cls > kPoolClasses)
        return block_alloc(bytes);
    Pools& p = pools();
    std::lock_guard<SpinLock> guard(p.lock);
    void* block = p.free_lists[cls];
    if (block) {
        p.free_lists[cls] = p.free_lists[cls]->next;
    } else {
        block = cut_from_chunk(p, cls * kWordSize);
        if (!block)
            return nullptr;
    }
    p.bytes_in_use += cls * kWordSize;
    return block;
}

void pool_free(void* block, size_t bytes) {
    if (!block)
        return;
    size_t cls = word_class(bytes);
    if (cls > kPoolClasses) {
        block_free(block);
        return;
    }
    Pools& p = pools();
    std::lock_guard<SpinLock> guard(p.lock);
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = p.free_lists[cls];
    p.free_lists[cls] = freed;
    p.bytes_in_use -= cls * kWordSize;
}

size_t pool_bytes_in_use() {
    std::lock_guard<SpinLock> guard(pools().lock);
    return pools().bytes_in_use;
}

} // namespace rt
