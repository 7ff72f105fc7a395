// The size-class allocator.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

#include "runtime/objects/allocator.h"

namespace {

TEST(Allocator, FreedBlocksAreReusedWithinTheirWordClass) {
    void* a = rt::pool_alloc(24);
    rt::pool_free(a, 24);
    // Sizes are rounded up to whole 4-byte words; 21 bytes becomes 6 words, the same class as 24,
    // so the freed block comes back.
    void* b = rt::pool_alloc(21); // (21 + 3) / 4 = 6 words, as for 24 bytes
    EXPECT_EQ(a, b);
    void* c = rt::pool_alloc(28); // another class: not the block just taken
    EXPECT_NE(c, b);
    // Each block is freed with the size it was asked for, which places it in the same class.
    rt::pool_free(b, 21);
    rt::pool_free(c, 28);
}

TEST(Allocator, BlocksOfAClassDoNotOverlap) {
    std::vector<char*> blocks;
    for (int i = 0; i < 1000; ++i) { // several 8 KiB chunks of 60-byte blocks
        char* p = static_cast<char*>(rt::pool_alloc(60));
        // Each block is filled with its own index, so any overlap would overwrite an earlier
        // block's first byte.
        std::fill(p, p + 60, static_cast<char>(i));
        blocks.push_back(p);
    }
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(blocks[i][0], static_cast<char>(i)) << i;
    for (char* p : blocks)
        rt::pool_free(p, 60);
}

TEST(Allocator, RunningTotalCountsPooledWordsOnly) {
    struct Case {
        size_t bytes;
        size_t counted;
    } cases[] = {{1, 4}, {4, 4}, {5, 8}, {252, 252}, {253, 0}, {4096, 0}};
    for (const Case& c : cases) {
        size_t before = rt::pool_bytes_in_use();
        void* p = rt::pool_alloc(c.bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(rt::pool_bytes_in_use() - before, c.counted) << c.bytes;
        rt::pool_free(p, c.bytes);
        EXPECT_EQ(rt::pool_bytes_in_use(), before) << c.bytes;
    }
}

TEST(Allocator, ThreadsGetDistinctBlocks) {
    constexpr int kPerThread = 20000;
    std::vector<void*> got[2];
    auto work = [](std::vector<void*>& mine) {
        for (int i = 0; i < kPerThread; ++i) {
            void* p = rt::pool_alloc(16);
            mine.push_back(p);
            // Every third block is freed at once, so frees and reuse from both threads mix with
            // the allocations.
            if (i % 3 == 0) {
                rt::pool_free(p, 16);
                mine.pop_back();
            }
        }
    };
    std::thread t1(work, std::ref(got[0]));
    std::thread t2(work, std::ref(got[1]));
    t1.join();
    t2.join();
    std::set<void*> all(got[0].begin(), got[0].end());
    all.insert(got[1].begin(), got[1].end());
    // Equal sizes mean no block held by one thread was also handed to the other, or handed out
    // twice.
    EXPECT_EQ(all.size(), got[0].size() + got[1].size());
    for (auto& list : got)
        for (void* p : list)
            rt::pool_free(p, 16);
}

} // namespace
