// String concatenation and field extraction, each beside a plain C++
// baseline doing the same work.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/objects/objects.h"

namespace {

// Both operands are made once outside the loop. Each sum is unlocked in the iteration that
// produced it, so the loop times one concatenation plus its release and keeps no results; the
// operands are unlocked only after timing ends.
void BM_RuntimeAddString(benchmark::State& state) {
    rt::String* a = rt::make_string("Hello, ");
    rt::String* b = rt::make_string("world!");
    for (auto _ : state) {
        rt::String* sum = RuntimeAddString(a, b);
        benchmark::DoNotOptimize(sum);
        RuntimeUnlockString(sum);
    }
    RuntimeUnlockString(a);
    RuntimeUnlockString(b);
}
BENCHMARK(BM_RuntimeAddString);

void BM_StdStringAdd(benchmark::State& state) {
    const std::string a = "Hello, ";
    const std::string b = "world!";
    for (auto _ : state) {
        // The sum is destroyed at the end of each iteration, so construction and destruction are
        // both timed, like the runtime version's add and unlock.
        std::string sum = a + b;
        benchmark::DoNotOptimize(sum.data());
    }
}
BENCHMARK(BM_StdStringAdd);

// 14 fields of about 2,150 bytes separated by "~": about 30 KB.
std::string field_text() {
    std::string text;
    for (int field = 0; field < 14; ++field) {
        if (field)
            text += '~';
        // Each field cycles through the alphabet from a starting letter one later than the
        // previous field: field 0 begins "abc", field 1 "bcd". The total is 14 × 2150 + 13
        // separators = 30,113 bytes.
        for (int i = 0; i < 2150; ++i)
            text += static_cast<char>('a' + (field + i) % 26);
    }
    return text;
}

// The n-th field (from 1) the plain way: find separators, copy the field.
std::string nth_field(std::string_view text, int n) {
    // For n = 1 the loop is skipped and the field starts at 0. If the text has fewer than n
    // fields, an empty string comes back.
    size_t begin = 0;
    for (int field = 1; field < n; ++field) {
        const size_t end = text.find('~', begin);
        if (end == std::string_view::npos)
            return std::string();
        begin = end + 1;
    }
    const size_t end = text.find('~', begin);
    // For the last field find returns npos, and passing npos as the length makes substr take the
    // rest of the text.
    return std::string(text.substr(begin, end == std::string_view::npos ? end : end - begin));
}

void BM_StringNthFieldLast(benchmark::State& state) {
    rt::String* text = rt::make_string(field_text());
    rt::String* separator = rt::make_string("~");
    for (auto _ : state) {
        // Field 14 is the last, so every one of the 13 separators lies before it.
        rt::String* field = StringNthField(text, separator, 14);
        benchmark::DoNotOptimize(field);
        RuntimeUnlockString(field);
    }
    RuntimeUnlockString(text);
    RuntimeUnlockString(separator);
}
BENCHMARK(BM_StringNthFieldLast);

void BM_CppNthFieldLast(benchmark::State& state) {
    const std::string text = field_text();
    for (auto _ : state) {
        std::string field = nth_field(text, 14);
        benchmark::DoNotOptimize(field.data());
    }
}
BENCHMARK(BM_CppNthFieldLast);

// Every field in turn, as a loop over NthField does.
void BM_StringNthFieldAll(benchmark::State& state) {
    rt::String* text = rt::make_string(field_text());
    rt::String* separator = rt::make_string("~");
    for (auto _ : state) {
        // Fourteen separate calls per iteration, each asking for one field by number, with each
        // result unlocked before the next call.
        for (int32_t n = 1; n <= 14; ++n) {
            rt::String* field = StringNthField(text, separator, n);
            benchmark::DoNotOptimize(field);
            RuntimeUnlockString(field);
        }
    }
    RuntimeUnlockString(text);
    RuntimeUnlockString(separator);
}
BENCHMARK(BM_StringNthFieldAll);

// The plain split into all fields in one pass.
void BM_CppSplitAll(benchmark::State& state) {
    const std::string text = field_text();
    for (auto _ : state) {
        // The vector is rebuilt in every iteration, so each field's allocation is timed.
        std::vector<std::string> fields;
        size_t begin = 0;
        for (;;) {
            const size_t end = text.find('~', begin);
            // The final field has no separator after it; npos as the count copies to the end, and
            // the break follows.
            fields.emplace_back(text, begin, end == std::string::npos ? end : end - begin);
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        benchmark::DoNotOptimize(fields.data());
    }
}
BENCHMARK(BM_CppSplitAll);

} // namespace
