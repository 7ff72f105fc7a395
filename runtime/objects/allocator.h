// The object allocator: size-class pools for objects and small records.
#pragma once

#include <cstddef>

namespace rt {

// A block of `bytes` bytes from the pools (or the block allocator for large
// requests); nullptr when memory is exhausted.
void* pool_alloc(size_t bytes);

// Returns a block taken with pool_alloc; `bytes` must be the requested size.
void pool_free(void* block, size_t bytes);

} // namespace rt
