// Bounds failures as compiled code meets them: a real OutOfBoundsException
// raised from inside the array entries and caught by a clause of the
// calling code (array_unwind_fixtures.S), and real assertion dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_classes.h"
#include "runtime/objects/objects.h"

extern "C" {
extern char fa_code_begin[], fa_code_end[];
extern rt::Object* fa_caught;
int32_t fa_direct_read(rt::Array* array, int32_t index);
int32_t fa_direct_write(rt::Array* array, int32_t index, int32_t value);
int32_t fa_read3(rt::Array* array, int32_t i, int32_t j, int32_t k);
int32_t fx_call(const void* routine, uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4,
                uintptr_t a5);
}

namespace {

template <typename Routine, typename... Args> int32_t call(Routine routine, Args... args) {
    uintptr_t a[5] = {uintptr_t(args)...};
    return fx_call(reinterpret_cast<const void*>(routine), a[0], a[1], a[2], a[3], a[4]);
}

class ArrayExceptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        objects_test::take_assertions();
        m_image.builtin("RuntimeException"); // index 0, as the fixtures' clauses name it
        m_image.build();
        rt::register_code_range(fa_code_begin, fa_code_end - fa_code_begin);
        fa_caught = nullptr;
        m_array = RuntimeCreateArray();
        RuntimeArrayCreateAddIndex(m_array, 0, 9);
        m_cube = RuntimeCreateArray();
        for (int32_t upper : {2, 3, 4})
            RuntimeArrayCreateAddIndex(m_cube, 0, upper);
    }
    void TearDown() override {
        RuntimeDisposeIntArray(m_array);
        RuntimeDisposeIntArray(m_cube);
        rt::unregister_code_range(fa_code_begin);
    }

    // The name of the exception the clause caught (empty when none), after
    // checking that the handler holds its only reference, and releasing it.
    std::string take_caught() {
        if (!fa_caught)
            return "";
        std::string name(rt::first_class_name(fa_caught->cls));
        EXPECT_EQ(fa_caught->refs, 1) << name;
        RuntimeUnlockObject(fa_caught);
        fa_caught = nullptr;
        return name;
    }

    objects_test::ImageClasses m_image;
    rt::Array* m_array = nullptr;
    rt::Array* m_cube = nullptr;
};

TEST_F(ArrayExceptionsTest, DirectAccessOutOfRangeIsCaughtByTheCallersClause) {
    EXPECT_EQ(call(fa_direct_write, m_array, 4, 44), 0);
    EXPECT_EQ(take_caught(), "");
    struct Case {
        int32_t index;
        int32_t result;
        const char* caught;
    };
    const Case cases[] = {{4, 44, ""},
                          {9, 0, ""},
                          {10, -1, "OutOfBoundsException"},
                          {-1, -1, "OutOfBoundsException"},
                          {INT32_MIN, -1, "OutOfBoundsException"}};
    for (const Case& c : cases) {
        EXPECT_EQ(call(fa_direct_read, m_array, c.index), c.result) << c.index;
        EXPECT_EQ(take_caught(), c.caught) << c.index;
        EXPECT_EQ(call(fa_direct_write, m_array, c.index, c.result), c.caught[0] ? -1 : 0)
            << c.index;
        EXPECT_EQ(take_caught(), c.caught) << c.index;
    }
    EXPECT_EQ(RuntimeDirectReadIntArray(m_array, 4), 44);
    EXPECT_EQ(RuntimeUBound(m_array), 9);
    EXPECT_TRUE(objects_test::take_assertions().empty());
}

TEST_F(ArrayExceptionsTest, StepwiseAccessOutOfRangeIsCaughtAtEveryDimension) {
    RuntimeArrayStartWriteAccess(m_cube, 1);
    RuntimeArrayAddWriteIndex(m_cube, 2);
    RuntimeWriteIntArray(m_cube, 3, 123);
    struct Case {
        int32_t i, j, k, result;
    };
    const Case cases[] = {{1, 2, 3, 123}, {1, 2, 4, 0},  {3, 0, 0, -1},
                          {1, 4, 0, -1},  {1, 2, 5, -1}, {-1, 0, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(call(fa_read3, m_cube, c.i, c.j, c.k), c.result) << c.i << c.j << c.k;
        EXPECT_EQ(take_caught(), c.result == -1 ? "OutOfBoundsException" : "") << c.i << c.j << c.k;
    }
    // A caught failure leaves no access half done behind.
    EXPECT_EQ(call(fa_read3, m_cube, 1, 2, 3), 123);
    EXPECT_TRUE(objects_test::take_assertions().empty());
}

// Without a test's reporters, failed checks show the runtime's assertion
// dialog, which answers OK on the headless platform, and the entry goes on.
TEST_F(ArrayExceptionsTest, FailedChecksShowTheAssertionDialog) {
    EXPECT_EQ(RuntimeDirectReadIntArray(nullptr, 0), 0);
    RuntimeArrayCreateAddIndex(nullptr, 0, 3);
    RuntimeDirectWriteStringArray(m_array, 0, nullptr); // the array now holds Strings
    RuntimeDirectWriteIntArray(m_array, 1, 5);
    EXPECT_EQ(objects_test::take_assertions(),
              (std::vector<std::string>{"4 commonruntime.cpp:211", "4 commonruntime.cpp:199",
                                        "4 array.cpp:180"}));
}

} // namespace
