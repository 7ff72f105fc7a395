// Sorting one-dimensional arrays.
#include <algorithm>
#include <cmath>
#include <random>

#include "array_test_support.h"

namespace {

using array_test::ArrayTest;
using rt::Array;

using ArraySortTest = ArrayTest;

std::vector<int32_t> ints_of(Array* array) {
    std::vector<int32_t> all;
    for (int32_t i = 0; i <= RuntimeUBound(array); ++i)
        all.push_back(RuntimeDirectReadIntArray(array, i));
    return all;
}

// Inputs that exercise both the partitioning and the short ranges: sizes
// around the short-range limit, runs already in order or reversed, many
// equal keys and negative numbers.
std::vector<std::vector<int32_t>> int_inputs() {
    std::mt19937 random(12345);
    std::vector<std::vector<int32_t>> inputs = {
        {},
        {7},
        {2, 1},
        {5, 4, 3, 2, 1},
        {6, 5, 4, 3, 2, 1},
        {1, 2, 3, 4, 5, 6, 7},
        {3, 3, 3, 3, 3, 3, 3, 3},
        {INT32_MAX, INT32_MIN, 0, -1, 1, INT32_MIN, INT32_MAX},
    };
    for (int size : {6, 7, 13, 64, 1000}) {
        std::vector<int32_t> values(size);
        for (int32_t& v : values)
            v = int32_t(random()) % 50 - 25;
        inputs.push_back(values);
        std::vector<int32_t> descending(size);
        for (int i = 0; i < size; ++i)
            descending[i] = size - i;
        inputs.push_back(descending);
    }
    return inputs;
}

TEST_F(ArraySortTest, IntegersEndInAscendingOrder) {
    for (const std::vector<int32_t>& input : int_inputs()) {
        Array* array = make_array({int32_t(input.size()) - 1});
        for (size_t i = 0; i < input.size(); ++i)
            RuntimeDirectWriteIntArray(array, int32_t(i), input[i]);
        RuntimeIntArraySort(array);
        std::vector<int32_t> expected = input;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ints_of(array), expected) << "size " << input.size();
    }
    EXPECT_TRUE(quiet());
}

// Elements never written take part in the sort as zeros.
TEST_F(ArraySortTest, UnwrittenElementsSortAsZero) {
    Array* array = make_array({40});
    RuntimeDirectWriteIntArray(array, 0, 5);
    RuntimeDirectWriteIntArray(array, 1, -5);
    RuntimeIntArraySort(array);
    std::vector<int32_t> expected(41, 0);
    expected.front() = -5;
    expected.back() = 5;
    EXPECT_EQ(ints_of(array), expected);
    EXPECT_EQ(array->top.count(), 41);
}

TEST_F(ArraySortTest, SinglesAndDoublesEndInAscendingOrder) {
    std::mt19937 random(99);
    for (int size : {0, 1, 5, 6, 50, 777}) {
        std::vector<double> values(size);
        for (double& v : values)
            v = std::ldexp(double(random()) - 2147483648.0, -int(random() % 40));
        Array* doubles = make_array({size - 1});
        Array* singles = make_array({size - 1});
        for (int i = 0; i < size; ++i) {
            RuntimeDirectWriteDoubleArray(doubles, i, values[i]);
            RuntimeDirectWriteSingleArray(singles, i, float(values[i]));
        }
        RuntimeDoubleArraySort(doubles);
        RuntimeSingleArraySort(singles);
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < size; ++i) {
            ASSERT_EQ(RuntimeDirectReadDoubleArray(doubles, i), sorted[i]) << size << " " << i;
            ASSERT_EQ(RuntimeDirectReadSingleArray(singles, i), float(sorted[i]))
                << size << " " << i;
        }
    }
    EXPECT_TRUE(quiet());
}

// Equal keys are not kept in their first order: where two zeros of
// different sign end up shows the exact algorithm (middle pivot moved to the
// front, everything at most the pivot gathered behind it, short ranges by
// selection sort).
TEST_F(ArraySortTest, EqualKeysEndWhereTheAlgorithmPutsThem) {
    struct Case {
        std::vector<double> input;
        std::vector<bool> negative_after;
    };
    const Case cases[] = {
        // Three elements: selection sort alone.
        {{-0.0, 0.0, 1.0}, {false, true, false}},
        // Seven: one partition around 1, then both parts by selection sort.
        {{-0.0, 0.0, 9.0, 1.0, 2.0, 3.0, 4.0}, {false, true, false, false, false, false, false}},
        // Six: pivot -0 takes +0 behind it, the swap back puts +0 first.
        {{0.0, 5.0, -0.0, 6.0, 7.0, 8.0}, {false, true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Array* array = make_array({int32_t(c.input.size()) - 1});
        for (size_t i = 0; i < c.input.size(); ++i)
            RuntimeDirectWriteDoubleArray(array, int32_t(i), c.input[i]);
        RuntimeDoubleArraySort(array);
        std::vector<bool> negative;
        for (size_t i = 0; i < c.input.size(); ++i)
            negative.push_back(std::signbit(RuntimeDirectReadDoubleArray(array, int32_t(i))));
        EXPECT_EQ(negative, c.negative_after) << c.input.size();
    }
}

TEST_F(ArraySortTest, StringsSortByTheLocaleIgnoringCaseAndKeepTheirReferences) {
    const char* words[] = {"pear",   "Apple", "banana", "apple", "",        "Cherry", "date",
                           "Banana", "fig",   "ELDER",  "grape", "apricot", ""};
    const int count = int(std::size(words));
    Array* array = make_array({count - 1});
    std::vector<rt::String*> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(make_text(words[i]));
        RuntimeDirectWriteStringArray(array, i, texts.back());
    }
    RuntimeStringArraySort(array);
    std::vector<rt::String*> after;
    for (int i = 0; i < count; ++i) {
        rt::String* s = RuntimeDirectReadStringArray(array, i);
        after.push_back(s);
        RuntimeUnlockString(s);
    }
    for (int i = 1; i < count; ++i)
        EXPECT_LE(StringStrCompare(after[i - 1], after[i], 1), 0)
            << rt::to_std_string(after[i - 1]) << " before " << rt::to_std_string(after[i]);
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), texts.begin()));
    for (rt::String* s : texts) {
        if (s) {
            EXPECT_EQ(s->refs, 2);
        }
    }
    EXPECT_TRUE(quiet());
}

} // namespace
