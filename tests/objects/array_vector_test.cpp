// The element vector under every array level.
#include <cstring>
#include <functional>

#include "array_test_support.h"

namespace {

using array_test::ArrayTest;
using array_test::Assertion;
using rt::ElementVector;

// Collects the vector as 4-byte words by calling read4 for each index below count(), so a
// comparison sees exactly count() entries. It suits only vectors of word elements, because read4
// on an 8-byte vector raises an assertion (see the bad-access cases).
std::vector<uint32_t> words(const ElementVector& v) {
    std::vector<uint32_t> all;
    for (int32_t i = 0; i < v.count(); ++i)
        all.push_back(v.read4(i));
    return all;
}

using ArrayVectorTest = ArrayTest;

// Growing from 3 to 40 keeps indices 0 and 2 and reads 3..39 as zero. Shrinking to 2 and growing
// back to 4 reads index 2 (once 12) as zero, so cut-off elements do not come back. A negative
// count ends at 0 with data() null.
TEST_F(ArrayVectorTest, CountChangesKeepElementsAndFillNewOnesWithZero) {
    ElementVector v;
    v.set_count(3);
    v.write4(0, 10);
    v.write4(2, 12);
    v.set_count(40);
    EXPECT_EQ(v.count(), 40);
    EXPECT_GE(v.capacity(), 40);
    std::vector<uint32_t> expected(40, 0);
    expected[0] = 10;
    expected[2] = 12;
    EXPECT_EQ(words(v), expected);

    v.set_count(2);
    v.set_count(4);
    EXPECT_EQ(words(v), (std::vector<uint32_t>{10, 0, 0, 0}));
    v.set_count(-5);
    EXPECT_EQ(v.count(), 0);
    EXPECT_EQ(v.data(), nullptr);
    EXPECT_TRUE(quiet());
}

// Trace: the 40 appends give 0..39, and inserting 100 at 0 makes 41 elements. Inserting 200 at 20
// lands before the old 19. Inserting 300 at 42, equal to the count, appends. remove(1) then drops
// the 0 and remove(41) drops the 300.
TEST_F(ArrayVectorTest, InsertAndRemoveShiftTheLaterElements) {
    ElementVector v;
    for (uint32_t i = 0; i < 40; ++i)
        v.insert4(int32_t(i), i); // grows through several capacity steps
    v.insert4(0, 100);
    v.insert4(20, 200);
    v.insert4(42, 300);
    v.remove(1);
    v.remove(41);
    std::vector<uint32_t> expected = {100};
    for (uint32_t i = 1; i < 40; ++i)
        expected.push_back(i);
    expected.insert(expected.begin() + 19, 200);
    EXPECT_EQ(words(v), expected);
    EXPECT_TRUE(quiet());
}

// set_element_size(8) succeeds while the vector is empty. The later set_count(3) fills index 1
// with 0.0, just as word vectors are filled with zero.
TEST_F(ArrayVectorTest, DoublesTakeEightBytesOnceSwitchedBeforeFirstUse) {
    ElementVector v;
    EXPECT_TRUE(v.set_element_size(8));
    v.insert8(0, 1.0 / 3.0);
    v.set_count(3);
    v.write8(2, -2.75e200);
    EXPECT_EQ(v.read8(0), 1.0 / 3.0);
    EXPECT_EQ(v.read8(1), 0.0);
    EXPECT_EQ(v.read8(2), -2.75e200);
    // Storage in use cannot change its element size.
    EXPECT_FALSE(v.set_element_size(4));
    EXPECT_EQ(v.element_size(), 8);
    EXPECT_TRUE(quiet());
}

// insert8 on a vector with no elements switches it to 8 bytes without any set_element_size call.
TEST_F(ArrayVectorTest, InsertingADoubleSwitchesAnUnusedVector) {
    ElementVector v;
    v.insert8(0, 6.5);
    EXPECT_EQ(v.element_size(), 8);
    EXPECT_EQ(v.read8(0), 6.5);
    EXPECT_TRUE(quiet());
}

// Every access outside the elements (or of the wrong width) shows the
// assertion dialog with its own line and leaves the vector as it was.
TEST_F(ArrayVectorTest, BadAccessShowsTheAssertionDialogAndChangesNothing) {
    // run receives a word vector and a double vector. line is the number the one expected
    // array.cpp assertion must carry.
    struct Case {
        const char* name;
        std::function<void(ElementVector&, ElementVector&)> run;
        int line;
    };
    const Case cases[] = {
        {"read4 below", [](ElementVector& v, ElementVector&) { EXPECT_EQ(v.read4(-1), 0u); }, 68},
        {"read4 at count", [](ElementVector& v, ElementVector&) { EXPECT_EQ(v.read4(3), 0u); }, 68},
        {"read4 of doubles", [](ElementVector&, ElementVector& d) { EXPECT_EQ(d.read4(0), 0u); },
         68},
        {"write4 at count", [](ElementVector& v, ElementVector&) { v.write4(3, 9); }, 82},
        {"write4 below", [](ElementVector& v, ElementVector&) { v.write4(-1, 9); }, 82},
        {"read8 at count", [](ElementVector&, ElementVector& d) { EXPECT_EQ(d.read8(2), 0.0); },
         95},
        {"read8 of words", [](ElementVector& v, ElementVector&) { EXPECT_EQ(v.read8(0), 0.0); },
         95},
        {"write8 below", [](ElementVector&, ElementVector& d) { d.write8(-1, 9.0); }, 107},
        {"write8 of words", [](ElementVector& v, ElementVector&) { v.write8(0, 9.0); }, 107},
        {"insert4 past count", [](ElementVector& v, ElementVector&) { v.insert4(4, 9); }, 132},
        {"insert4 below", [](ElementVector& v, ElementVector&) { v.insert4(-1, 9); }, 132},
        {"insert4 into doubles", [](ElementVector&, ElementVector& d) { d.insert4(0, 9); }, 132},
        {"insert8 past count", [](ElementVector&, ElementVector& d) { d.insert8(3, 9.0); }, 157},
        {"insert8 into words", [](ElementVector& v, ElementVector&) { v.insert8(0, 9.0); }, 157},
        {"remove at count", [](ElementVector& v, ElementVector&) { v.remove(3); }, 168},
        {"remove below", [](ElementVector&, ElementVector& d) { d.remove(-1); }, 168},
    };
    // Fresh vectors per case: v holds 1, 2, 3 and d holds 1.5, 2.5. So "at count" means index 3
    // for v and 2 for d. Inserting at the count is allowed, which is why the insert cases use 4
    // and 3.
    for (const Case& c : cases) {
        ElementVector v;
        v.set_count(3);
        v.write4(0, 1);
        v.write4(1, 2);
        v.write4(2, 3);
        ElementVector d;
        d.insert8(0, 1.5);
        d.insert8(1, 2.5);
        // Drops whatever the setup reported, so only the case's own call is counted.
        clear_reports();
        c.run(v, d);
        // Exactly one assertion. The checks below also prove that a refused call left both vectors
        // unchanged.
        EXPECT_EQ(assertions(), (std::vector<Assertion>{{"array.cpp", c.line}})) << c.name;
        EXPECT_EQ(words(v), (std::vector<uint32_t>{1, 2, 3})) << c.name;
        ASSERT_EQ(d.count(), 2) << c.name;
        EXPECT_EQ(d.read8(0), 1.5) << c.name;
        EXPECT_EQ(d.read8(1), 2.5) << c.name;
    }
}

} // namespace
