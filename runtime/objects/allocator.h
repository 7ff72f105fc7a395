// The object allocator: size-class pools for objects and small records.
#pragma once

#include <cstddef>

namespace rt {

// A block of `bytes` bytes from the pools (or the block allocator for large
// requests); nullptr when memory is exhausted.
void* pool_alloc(size_t bytes);

// Returns a block taken with pool_alloc; `bytes` must be the requested size.
void pool_free(void* block, size_t bytes);

// Bytes of pooled blocks handed out and not yet returned (whole words per
// block; large blocks from the block allocator are not counted).
size_t pool_bytes_in_use();

// The block allocator below the pools: large requests and the pools' 8 KiB
// chunks. It has its own lock. nullptr when memory is exhausted.
void* block_alloc(size_t bytes);
void block_free(void* block);

} // namespace rt
