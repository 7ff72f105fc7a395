// What the array tests share: a fixture that records how array entries
// report misuse, and helpers that build arrays and element values.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/objects/array_fault.h"
#include "runtime/objects/objects.h"

namespace array_test {

// One report of a failed check: the file and line the assertion dialog
// would show.
struct Assertion {
    std::string file;
    int line;
    bool operator==(const Assertion&) const = default;
};

// Catches the reports of the array code for the length of a test: bounds
// failures and assertion dialogs are counted instead of raised or shown,
// and the entries carry on as they do when a handler returns.
class ArrayTest : public ::testing::Test {
  public:
    // A String the fixture owns (one reference) until the test is over.
    rt::String* make_text(std::string_view text) {
        m_strings.push_back(rt::make_string(text));
        return m_strings.back();
    }

    // An object record that stands in for an instance. The test holds one
    // reference, so array code can add and drop references without
    // destroying it, and its count shows what the code did. It outlives
    // the arrays disposed after the test.
    rt::Object* make_object() {
        rt::Object& object = m_objects.emplace_back();
        object.refs = 1;
        return &object;
    }

  protected:
    // Runs after TearDown has disposed of the arrays.
    ~ArrayTest() override {
        for (rt::String* s : m_strings)
            RuntimeUnlockString(s);
    }

    void SetUp() override {
        s_out_of_bounds = 0;
        s_assertions.clear();
        m_previous = rt::exchange_array_fault_handlers({&count_out_of_bounds, &record_assertion});
    }
    void TearDown() override {
        for (rt::Array* array : m_arrays)
            RuntimeDisposeIntArray(array);
        rt::exchange_array_fault_handlers(m_previous);
    }

    // A new array with one dimension per upper bound; disposed after the
    // test unless the test disposes of it (then it calls forget()).
    rt::Array* make_array(std::initializer_list<int32_t> upper_bounds) {
        rt::Array* array = RuntimeCreateArray();
        for (int32_t upper : upper_bounds)
            RuntimeArrayCreateAddIndex(array, 0, upper);
        m_arrays.push_back(array);
        return array;
    }
    void forget(rt::Array* array) { std::erase(m_arrays, array); }

    int out_of_bounds() const { return s_out_of_bounds; }
    const std::vector<Assertion>& assertions() const { return s_assertions; }
    bool quiet() const { return s_out_of_bounds == 0 && s_assertions.empty(); }
    void clear_reports() {
        s_out_of_bounds = 0;
        s_assertions.clear();
    }

  private:
    static void count_out_of_bounds() { ++s_out_of_bounds; }
    static void record_assertion(int code, const char* file, int line) {
        EXPECT_EQ(code, 4);
        s_assertions.push_back({file ? file : "", line});
    }

    static inline int s_out_of_bounds = 0;
    static inline std::vector<Assertion> s_assertions;
    rt::ArrayFaultHandlers m_previous{};
    std::vector<rt::Array*> m_arrays;
    std::deque<rt::Object> m_objects;
    std::vector<rt::String*> m_strings;
};

// A String owned by the test; released when the holder goes.
struct StringHolder {
    rt::String* value;
    explicit StringHolder(std::string_view text) : value(rt::make_string(text)) {}
    ~StringHolder() { RuntimeUnlockString(value); }
    StringHolder(const StringHolder&) = delete;
    StringHolder& operator=(const StringHolder&) = delete;
};

// The text of a String returned by an entry, dropping the reference that
// came with it.
inline std::string take_text(rt::String* s) {
    std::string text = rt::to_std_string(s);
    RuntimeUnlockString(s);
    return text;
}

} // namespace array_test
