// Array element access through the runtime entries, each beside the same
// work on a plain C++ array with its indices checked.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "runtime/objects/array.h"

namespace {

// The runtime arrays are made with kLength - 1 as their upper bound, and indices 0 to kLength - 1
// are used on them, so each array holds 1024 elements.
constexpr int32_t kLength = 1024;
// The shape holds 18 * 10 * 101 = 18,180 elements; each of the 3D benchmarks visits every one of
// them.
constexpr int32_t kX = 18, kY = 10, kZ = 101;

int32_t g_plain[kLength];
int32_t g_plain3[kX][kY][kZ];

// A bounds-checked element of the plain arrays. The inline forms let the
// compiler fold the check into the loop; the out-of-line forms pay a call
// per element as compiled code does when it calls the runtime.
inline int32_t& checked(int32_t index) {
    // The cast to unsigned rejects negative indices with the same compare as those past the end.
    // For example, -1 becomes 4294967295, which is at least 1024, so the program aborts.
    if (uint32_t(index) >= uint32_t(kLength))
        std::abort();
    return g_plain[index];
}
inline int32_t& checked3(int32_t i, int32_t j, int32_t k) {
    // The same unsigned check is made for each dimension against its own length.
    if (uint32_t(i) >= uint32_t(kX) || uint32_t(j) >= uint32_t(kY) || uint32_t(k) >= uint32_t(kZ))
        std::abort();
    return g_plain3[i][j][k];
}
// noinline makes every element cost a real call, the way compiled code pays a call for each
// runtime entry.
[[gnu::noinline]] int32_t read_checked(int32_t index) {
    return checked(index);
}
[[gnu::noinline]] void write_checked(int32_t index, int32_t value) {
    checked(index) = value;
}
[[gnu::noinline]] int32_t read3_checked(int32_t i, int32_t j, int32_t k) {
    return checked3(i, j, k);
}
[[gnu::noinline]] void write3_checked(int32_t i, int32_t j, int32_t k, int32_t value) {
    checked3(i, j, k) = value;
}

// For each bound in the list, in order, one dimension is added, passing 0 and that upper bound.
rt::Array* make_array(std::initializer_list<int32_t> bounds) {
    rt::Array* array = RuntimeCreateArray();
    for (int32_t upper : bounds)
        RuntimeArrayCreateAddIndex(array, 0, upper);
    return array;
}

void BM_ArrayDirectReadInt(benchmark::State& state) {
    // The array is filled before timing starts, so the timed reads see defined values.
    rt::Array* array = make_array({kLength - 1});
    for (int32_t i = 0; i < kLength; ++i)
        RuntimeDirectWriteIntArray(array, i, i);
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kLength; ++i)
            sum += RuntimeDirectReadIntArray(array, i);
        benchmark::DoNotOptimize(sum);
    }
    // Items count single element reads: iterations * 1024.
    state.SetItemsProcessed(state.iterations() * kLength);
    RuntimeDisposeIntArray(array);
}
BENCHMARK(BM_ArrayDirectReadInt);

void BM_PlainCheckedReadInline(benchmark::State& state) {
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kLength; ++i) {
            // DoNotOptimize makes the compiler treat i as possibly changed at each step, so it
            // cannot prove the index is in range and drop the check.
            benchmark::DoNotOptimize(i);
            sum += checked(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_PlainCheckedReadInline);

void BM_PlainCheckedReadCall(benchmark::State& state) {
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kLength; ++i)
            sum += read_checked(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_PlainCheckedReadCall);

void BM_ArrayDirectWriteInt(benchmark::State& state) {
    rt::Array* array = make_array({kLength - 1});
    for (auto _ : state) {
        for (int32_t i = 0; i < kLength; ++i)
            RuntimeDirectWriteIntArray(array, i, i);
        // ClobberMemory stops the compiler from treating the writes as dead stores that it could
        // remove.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
    RuntimeDisposeIntArray(array);
}
BENCHMARK(BM_ArrayDirectWriteInt);

void BM_PlainCheckedWriteInline(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t i = 0; i < kLength; ++i) {
            benchmark::DoNotOptimize(i);
            checked(i) = i;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_PlainCheckedWriteInline);

void BM_PlainCheckedWriteCall(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t i = 0; i < kLength; ++i)
            write_checked(i, i);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_PlainCheckedWriteCall);

// Stepwise access over every element of an (18, 10, 101) array, the shape
// of the game's move history: a start, an add-index and a read or write per
// element.
void BM_ArrayStepwiseWrite3D(benchmark::State& state) {
    // Bounds 17, 9 and 100 give the 18 x 10 x 101 shape of the plain array.
    rt::Array* array = make_array({kX - 1, kY - 1, kZ - 1});
    for (auto _ : state) {
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k) {
                    // Every element takes three calls in this order: start the access with the
                    // first index, add the second index, and the last call takes the third index
                    // and does the write.
                    RuntimeArrayStartWriteAccess(array, i);
                    RuntimeArrayAddWriteIndex(array, j);
                    RuntimeWriteIntArray(array, k, i + j + k);
                }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
    RuntimeDisposeIntArray(array);
}
BENCHMARK(BM_ArrayStepwiseWrite3D);

void BM_ArrayStepwiseRead3D(benchmark::State& state) {
    rt::Array* array = make_array({kX - 1, kY - 1, kZ - 1});
    // The array is filled with i + j + k before timing, using the same three-call write as the
    // write benchmark.
    for (int32_t i = 0; i < kX; ++i)
        for (int32_t j = 0; j < kY; ++j)
            for (int32_t k = 0; k < kZ; ++k) {
                RuntimeArrayStartWriteAccess(array, i);
                RuntimeArrayAddWriteIndex(array, j);
                RuntimeWriteIntArray(array, k, i + j + k);
            }
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k) {
                    // Reads follow the same order: start with i, add j, then the final call takes
                    // k and returns the element.
                    RuntimeArrayStartReadAccess(array, i);
                    RuntimeArrayAddReadIndex(array, j);
                    sum += RuntimeReadIntArray(array, k);
                }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
    RuntimeDisposeIntArray(array);
}
BENCHMARK(BM_ArrayStepwiseRead3D);

void BM_PlainCheckedWrite3D(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k) {
                    // Keeps k opaque so the check in checked3 stays in the loop, as in the 1D
                    // inline benchmarks.
                    benchmark::DoNotOptimize(k);
                    checked3(i, j, k) = i + j + k;
                }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
}
BENCHMARK(BM_PlainCheckedWrite3D);

void BM_PlainCheckedRead3D(benchmark::State& state) {
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k) {
                    benchmark::DoNotOptimize(k);
                    sum += checked3(i, j, k);
                }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
}
BENCHMARK(BM_PlainCheckedRead3D);

void BM_PlainCheckedWrite3DCall(benchmark::State& state) {
    for (auto _ : state) {
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k)
                    write3_checked(i, j, k, i + j + k);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
}
BENCHMARK(BM_PlainCheckedWrite3DCall);

void BM_PlainCheckedRead3DCall(benchmark::State& state) {
    for (auto _ : state) {
        int32_t sum = 0;
        for (int32_t i = 0; i < kX; ++i)
            for (int32_t j = 0; j < kY; ++j)
                for (int32_t k = 0; k < kZ; ++k)
                    sum += read3_checked(i, j, k);
        benchmark::DoNotOptimize(sum);
    }
    // Items count single elements: iterations * 18,180.
    state.SetItemsProcessed(state.iterations() * kX * kY * kZ);
}
BENCHMARK(BM_PlainCheckedRead3DCall);

} // namespace
