// Reference counts and object creation, each beside a plain C++ baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "runtime/objects/objects.h"

namespace {

// Baseline: the same test-and-increment / test-and-decrement in functions
// the compiler may not inline, as compiled code calls the entries.
struct Counted {
    int32_t refs;
};

__attribute__((noinline)) Counted* plain_lock(Counted* c) {
    if (c)
        ++c->refs;
    asm volatile("" ::: "memory");
    return c;
}

__attribute__((noinline)) void plain_unlock(Counted* c) {
    if (c && --c->refs == 0)
        delete c;
    asm volatile("" ::: "memory");
}

// Entries are reached through their addresses, as the image reaches them.
using LockEntry = rt::Object* (*)(rt::Object*);
using UnlockEntry = void (*)(rt::Object*);
LockEntry volatile g_lock = RuntimeLockObject;
UnlockEntry volatile g_unlock = RuntimeUnlockObject;

// A 28-byte application class: header plus three fields.
int32_t small_class_index() {
    static int32_t index = [] {
        static uint32_t record[] = {0, 28, 0, static_cast<uint32_t>(-1), 0, 0, 0, 0, 0, 0, 0};
        static const uint32_t* table[] = {record};
        rt::build_image_classes(table, 1);
        return 0;
    }();
    return index;
}

void BM_LockUnlockPair(benchmark::State& state) {
    rt::Object* o = RuntimeNewObject(small_class_index());
    LockEntry lock = g_lock;
    UnlockEntry unlock = g_unlock;
    for (auto _ : state) {
        lock(o);
        unlock(o);
    }
    unlock(o);
}
BENCHMARK(BM_LockUnlockPair);

void BM_PlainIncrementDecrementPair(benchmark::State& state) {
    Counted* c = new Counted{1};
    for (auto _ : state) {
        plain_lock(c);
        plain_unlock(c);
    }
    plain_unlock(c);
}
BENCHMARK(BM_PlainIncrementDecrementPair);

void BM_NewObjectAndLastUnlock(benchmark::State& state) {
    int32_t index = small_class_index();
    UnlockEntry unlock = g_unlock;
    for (auto _ : state) {
        rt::Object* o = RuntimeNewObject(index);
        benchmark::DoNotOptimize(o);
        unlock(o);
    }
}
BENCHMARK(BM_NewObjectAndLastUnlock);

struct Plain28 {
    int32_t words[7];
};

void BM_PlainNewDelete28(benchmark::State& state) {
    for (auto _ : state) {
        Plain28* p = new Plain28{};
        benchmark::DoNotOptimize(p);
        delete p;
    }
}
BENCHMARK(BM_PlainNewDelete28);

} // namespace
