// Arrays: creation, bounds, direct and stepwise access, element kinds, and
// how misuse is reported.
#include <cmath>
#include <map>
#include <tuple>

#include "array_test_support.h"

namespace {

using array_test::ArrayTest;
using array_test::Assertion;
using rt::Array;

// ---- Element kinds as test types ------------------------------------------
// Each names the entries of one element kind and makes distinct non-zero
// values of it.

struct IntKind {
    using Value = int32_t;
    // 1000 + 7i keeps every value distinct and non-zero, for example make(2) = 1014. Zero is what
    // unwritten elements read as.
    static Value make(ArrayTest&, int i) { return 1000 + 7 * i; }
    static constexpr auto direct_read = &RuntimeDirectReadIntArray;
    static constexpr auto direct_write = &RuntimeDirectWriteIntArray;
    static constexpr auto read = &RuntimeReadIntArray;
    static constexpr auto write = &RuntimeWriteIntArray;
    static constexpr auto append = &RuntimeIntArrayAppend;
    static constexpr auto insert = &RuntimeIntArrayInsert;
    static constexpr auto remove = &RuntimeIntArrayRemove;
    // Numbers carry no reference, so there is nothing to give up after a read.
    static void drop(Value) {}
};

struct SingleKind {
    using Value = float;
    // 0.5 + i is exact in a float and non-zero even for i = 0.
    static Value make(ArrayTest&, int i) { return 0.5f + float(i); }
    static constexpr auto direct_read = &RuntimeDirectReadSingleArray;
    static constexpr auto direct_write = &RuntimeDirectWriteSingleArray;
    static constexpr auto read = &RuntimeReadSingleArray;
    static constexpr auto write = &RuntimeWriteSingleArray;
    static constexpr auto append = &RuntimeSingleArrayAppend;
    static constexpr auto insert = &RuntimeSingleArrayInsert;
    // Single and double arrays remove through the int remove entry. The list test checks this
    // against its model for 4- and 8-byte elements.
    static constexpr auto remove = &RuntimeIntArrayRemove;
    static void drop(Value) {}
};

struct DoubleKind {
    using Value = double;
    // Values that need all eight bytes, so a 4-byte slot would lose them.
    static Value make(ArrayTest&, int i) { return 1e300 / (i + 3) + 0.1; }
    static constexpr auto direct_read = &RuntimeDirectReadDoubleArray;
    static constexpr auto direct_write = &RuntimeDirectWriteDoubleArray;
    static constexpr auto read = &RuntimeReadDoubleArray;
    static constexpr auto write = &RuntimeWriteDoubleArray;
    static constexpr auto append = &RuntimeDoubleArrayAppend;
    static constexpr auto insert = &RuntimeDoubleArrayInsert;
    static constexpr auto remove = &RuntimeIntArrayRemove;
    static void drop(Value) {}
};

// Each make builds a new String. drop gives back the reference a read hands out.
struct StringKind {
    using Value = rt::String*;
    static Value make(ArrayTest& t, int i) { return t.make_text("text " + std::to_string(i)); }
    static constexpr auto direct_read = &RuntimeDirectReadStringArray;
    static constexpr auto direct_write = &RuntimeDirectWriteStringArray;
    static constexpr auto read = &RuntimeReadStringArray;
    static constexpr auto write = &RuntimeWriteStringArray;
    static constexpr auto append = &RuntimeStringArrayAppend;
    static constexpr auto insert = &RuntimeStringArrayInsert;
    static constexpr auto remove = &RuntimeStringArrayRemove;
    static void drop(Value v) { RuntimeUnlockString(v); }
};

// The index is ignored, but each call yields a new object, so values still differ by identity.
struct ObjectKind {
    using Value = rt::Object*;
    static Value make(ArrayTest& t, int) { return t.make_object(); }
    static constexpr auto direct_read = &RuntimeDirectReadObjectArray;
    static constexpr auto direct_write = &RuntimeDirectWriteObjectArray;
    static constexpr auto read = &RuntimeReadObjectArray;
    static constexpr auto write = &RuntimeWriteObjectArray;
    static constexpr auto append = &RuntimeObjectArrayAppend;
    static constexpr auto insert = &RuntimeObjectArrayInsert;
    static constexpr auto remove = &RuntimeObjectArrayRemove;
    static void drop(Value v) { RuntimeUnlockObject(v); }
};

template <class K> class ArrayKindTest : public ArrayTest {
  protected:
    using Value = typename K::Value;
    Value value(int i) { return K::make(*this, i); }

    // Reads element `index` directly and gives up the reference it came with.
    Value direct(Array* array, int32_t index) {
        // Dropping before returning leaves a pointer kept only for comparison, still alive because
        // the array holds its own reference.
        Value v = K::direct_read(array, index);
        K::drop(v);
        return v;
    }
    // Reads element (i, j, k) stepwise.
    Value stepwise(Array* array, int32_t i, int32_t j, int32_t k) {
        // A start, one added index and the final read make three indices, so this fits only
        // three-dimensional arrays.
        RuntimeArrayStartReadAccess(array, i);
        RuntimeArrayAddReadIndex(array, j);
        Value v = K::read(array, k);
        K::drop(v);
        return v;
    }
    void put(Array* array, int32_t i, int32_t j, int32_t k, Value v) {
        RuntimeArrayStartWriteAccess(array, i);
        RuntimeArrayAddWriteIndex(array, j);
        // The write takes its own reference, so a caller's value stays the caller's.
        K::write(array, k, v);
    }
    // Direct reads from 0 to UBound, so this is only for one-dimensional arrays.
    std::vector<Value> contents(Array* array) {
        std::vector<Value> all;
        for (int32_t i = 0; i <= RuntimeUBound(array); ++i)
            all.push_back(direct(array, i));
        return all;
    }
};

using Kinds = ::testing::Types<IntKind, SingleKind, DoubleKind, StringKind, ObjectKind>;
// Every typed test below runs once for each of the five kinds.
TYPED_TEST_SUITE(ArrayKindTest, Kinds);

// Unwritten elements read as the kind's zero, which is a null pointer for Strings and objects.
// Each index outside 0..15, including both int extremes, gives zero and exactly one report.
TYPED_TEST(ArrayKindTest, FreshArrayReadsZeroWithinBoundsAndRaisesOutside) {
    using Value = typename TypeParam::Value;
    Array* array = this->make_array({15});
    for (int32_t i = 0; i <= 15; ++i)
        EXPECT_EQ(this->direct(array, i), Value{}) << i;
    EXPECT_TRUE(this->quiet());
    for (int32_t i : {16, -1, INT32_MIN, INT32_MAX}) {
        this->clear_reports();
        EXPECT_EQ(this->direct(array, i), Value{}) << i;
        EXPECT_EQ(this->out_of_bounds(), 1) << i;
    }
}

TYPED_TEST(ArrayKindTest, WrittenElementsReadBackAndOthersStayZero) {
    using Value = typename TypeParam::Value;
    Array* array = this->make_array({40});
    std::map<int32_t, Value> written;
    // The value's number adds the map's size before the store. Trace: 3→value(3), 0→value(1),
    // 40→value(42), 19→value(22), 20→value(24), then 3 again→value(8). So the repeated index is
    // overwritten, and both the first and last indices are covered.
    for (int32_t i : {3, 0, 40, 19, 20, 3}) {
        written[i] = this->value(i + int(written.size()));
        TypeParam::direct_write(array, i, written[i]);
    }
    for (int32_t i = 0; i <= 40; ++i) {
        Value expected = written.count(i) ? written[i] : Value{};
        EXPECT_EQ(this->direct(array, i), expected) << i;
    }
    EXPECT_TRUE(this->quiet());
}

// Indices 5, -1 and 1000, each tried with write, insert and remove, make 9 reports. Index 5 lies
// just past bound 4 and is refused for insert too, unlike ElementVector::insert4 at its count.
TYPED_TEST(ArrayKindTest, OutOfRangeWriteRaisesAndChangesNothing) {
    using Value = typename TypeParam::Value;
    Array* array = this->make_array({4});
    TypeParam::direct_write(array, 2, this->value(1));
    std::vector<Value> before = this->contents(array);
    for (int32_t i : {5, -1, 1000}) {
        TypeParam::direct_write(array, i, this->value(2));
        TypeParam::insert(array, i, this->value(3));
        TypeParam::remove(array, i);
    }
    EXPECT_EQ(this->out_of_bounds(), 9);
    EXPECT_EQ(this->contents(array), before);
    EXPECT_EQ(RuntimeUBound(array), 4);
}

TYPED_TEST(ArrayKindTest, StepwiseElementsReadBackAcrossThreeDimensions) {
    using Value = typename TypeParam::Value;
    // (3,4,5) is the far corner. (1,2,3) and (1,2,4) share a last-level vector, and (1,0,3) shares
    // only row 1. The scan then reads all 4 x 5 x 6 elements.
    Array* array = this->make_array({3, 4, 5});
    std::map<std::tuple<int, int, int>, Value> written;
    const std::tuple<int, int, int> places[] = {
        {0, 0, 0}, {3, 4, 5}, {1, 2, 3}, {1, 2, 4}, {1, 0, 3}};
    int n = 0;
    for (auto [i, j, k] : places) {
        written[{i, j, k}] = this->value(n++);
        this->put(array, i, j, k, written[{i, j, k}]);
    }
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 4; ++j)
            for (int k = 0; k <= 5; ++k) {
                auto place = std::make_tuple(i, j, k);
                Value expected = written.count(place) ? written[place] : Value{};
                EXPECT_EQ(this->stepwise(array, i, j, k), expected) << i << "," << j << "," << k;
            }
    EXPECT_TRUE(this->quiet());
}

// A script of list operations checked against a plain vector after each step.
TYPED_TEST(ArrayKindTest, ListOperationsMatchAPlainVector) {
    using Value = typename TypeParam::Value;
    enum Op { append, insert, remove };
    struct Step {
        Op op;
        int32_t index;
    };
    // Starts with bound 5 and nothing stored: inserts and removes within the
    // unstored part must behave as if it held zeros.
    const Step steps[] = {{insert, 3}, {append, 0}, {insert, 0}, {remove, 7},
                          {remove, 0}, {insert, 6}, {append, 0}, {remove, 8},
                          {insert, 7}, {remove, 2}, {append, 0}, {remove, 0}};
    // Bound 5 means six unstored elements, modelled as six zeros. The first step, insert at 3,
    // gives bound 6 with value(0) at index 3.
    Array* array = this->make_array({5});
    std::vector<Value> model(6, Value{});
    int n = 0;
    for (const Step& step : steps) {
        Value v = this->value(n++);
        switch (step.op) {
        case append:
            TypeParam::append(array, v);
            model.push_back(v);
            break;
        case insert:
            TypeParam::insert(array, step.index, v);
            model.insert(model.begin() + step.index, v);
            break;
        case remove:
            TypeParam::remove(array, step.index);
            model.erase(model.begin() + step.index);
            break;
        }
        // n numbers the step just done in failure messages. Every later index stays within the
        // current bound, so no step is refused.
        ASSERT_EQ(RuntimeUBound(array), int32_t(model.size()) - 1) << n;
        ASSERT_EQ(this->contents(array), model) << n;
    }
    EXPECT_TRUE(this->quiet());
}

TYPED_TEST(ArrayKindTest, AppendingToAnEmptyArrayGivesBoundZero) {
    // Bound -1 means no elements, and the first append makes it 0.
    Array* array = this->make_array({-1});
    typename TypeParam::Value v = this->value(9);
    TypeParam::append(array, v);
    EXPECT_EQ(RuntimeUBound(array), 0);
    EXPECT_EQ(this->direct(array, 0), v);
}

// ---- Bounds and lazy storage ---------------------------------------------

TEST_F(ArrayTest, UpperBoundIsUpperMinusLowerAndNeverBelowEmpty) {
    struct Case {
        int32_t lower, upper, expected;
    };
    // UBound is upper minus lower, never below -1. For example 2..5 gives 3 and 0..-7 gives -1.
    // The full int range gives INT32_MAX rather than a 32-bit wrap.
    const Case cases[] = {{0, 15, 15},
                          {0, 0, 0},
                          {0, -1, -1},
                          {2, 5, 3},
                          {0, -7, -1},
                          {INT32_MIN, INT32_MAX, INT32_MAX},
                          {INT32_MAX, INT32_MIN, -1}};
    for (const Case& c : cases) {
        Array* array = RuntimeCreateArray();
        RuntimeArrayCreateAddIndex(array, c.lower, c.upper);
        EXPECT_EQ(RuntimeUBound(array), c.expected) << c.lower << ".." << c.upper;
        RuntimeDisposeIntArray(array);
    }
    // With no dimension added, the array reports the empty bound.
    Array* bare = make_array({});
    EXPECT_EQ(RuntimeUBound(bare), -1);
    EXPECT_TRUE(quiet());
}

TEST_F(ArrayTest, DirectWriteStoresUpToSixteenMoreElementsWithinTheBound) {
    struct Case {
        int32_t upper, index, stored;
    };
    // The stored count is min(index + 17, upper + 1). 3 gives 19. 90 would give 107 but is capped
    // at 101. Index 0 with bound 5 is capped at 6.
    const Case cases[] = {{100, 3, 19}, {100, 90, 101}, {100, 100, 101}, {5, 0, 6}};
    for (const Case& c : cases) {
        Array* array = make_array({c.upper});
        RuntimeDirectWriteIntArray(array, c.index, 5);
        EXPECT_EQ(array->top.count(), c.stored) << c.upper << " " << c.index;
        for (int32_t i = 0; i <= c.upper; ++i)
            ASSERT_EQ(RuntimeDirectReadIntArray(array, i), i == c.index ? 5 : 0) << i;
    }
    EXPECT_TRUE(quiet());
}

TEST_F(ArrayTest, HugeBoundsCostNothingUntilWritten) {
    // Reading row INT32_MAX of an unwritten array gives 0 without storing. The write to row 7
    // leaves the top level with just rows 0..7.
    Array* array = make_array({INT32_MAX, INT32_MAX});
    EXPECT_EQ(RuntimeDirectReadIntArray(array, 0), 0); // wrong access kind for 2-D
    EXPECT_EQ(out_of_bounds(), 1);
    clear_reports();
    RuntimeArrayStartReadAccess(array, INT32_MAX);
    EXPECT_EQ(RuntimeReadIntArray(array, INT32_MAX), 0);
    RuntimeArrayStartWriteAccess(array, 7);
    RuntimeWriteIntArray(array, 3, 11);
    RuntimeArrayStartReadAccess(array, 7);
    EXPECT_EQ(RuntimeReadIntArray(array, 3), 11);
    EXPECT_EQ(array->top.count(), 8);
    EXPECT_TRUE(quiet());
}

// Storage for a write far into a huge array cannot be had in a 32-bit
// process: the process ends instead of storing anywhere else.
using ArrayDeathTest = ArrayTest;
// EXPECT_EXIT runs each case in a child process, which must exit with code 1 and print "out of
// memory".
TEST_F(ArrayDeathTest, WritesNeedingMoreMemoryThanThereIsEndTheProcess) {
    struct Case {
        const char* name;
        void (*run)(Array* flat, Array* cube);
    };
    // Even 20 below the end, an 8-byte write needs more storage than a 32-bit process can have.
    // Starting a write at row INT32_MAX already needs the whole top level, and sorting stores
    // every element.
    const Case cases[] = {
        {"direct write at the end",
         [](Array* f, Array*) { RuntimeDirectWriteIntArray(f, INT32_MAX, 1); }},
        {"direct write near the end",
         [](Array* f, Array*) { RuntimeDirectWriteDoubleArray(f, INT32_MAX - 20, 1.0); }},
        {"stepwise write at the end",
         [](Array*, Array* c) {
             RuntimeArrayStartWriteAccess(c, 0);
             RuntimeWriteIntArray(c, INT32_MAX, 1);
         }},
        {"stepwise start at the end",
         [](Array*, Array* c) { RuntimeArrayStartWriteAccess(c, INT32_MAX); }},
        {"sort of everything", [](Array* f, Array*) { RuntimeIntArraySort(f); }},
    };
    Array* flat = make_array({INT32_MAX});
    Array* cube = make_array({INT32_MAX, INT32_MAX});
    for (const Case& c : cases)
        EXPECT_EXIT(c.run(flat, cube), testing::ExitedWithCode(1), "out of memory") << c.name;
}

// ---- Stepwise access -----------------------------------------------------

// The game's move history has this shape; every element gets its own value.
TEST_F(ArrayTest, EveryElementOfAThreeDimensionalArrayKeepsItsOwnValue) {
    // value_of keeps values distinct and non-zero, e.g. (2,3,4) gives 23005. Each row steps k by
    // (i + j) % 3 + 1, so (1,1) writes k = 0, 3, 6, and so on. The reads expect a value only where
    // k is a multiple of that step.
    Array* array = make_array({17, 9, 100});
    auto value_of = [](int i, int j, int k) { return i * 10000 + j * 1000 + k + 1; };
    for (int i = 0; i <= 17; ++i)
        for (int j = 0; j <= 9; ++j)
            for (int k = 0; k <= 100; k += (i + j) % 3 + 1) {
                RuntimeArrayStartWriteAccess(array, i);
                RuntimeArrayAddWriteIndex(array, j);
                RuntimeWriteIntArray(array, k, value_of(i, j, k));
            }
    for (int i = 0; i <= 17; ++i)
        for (int j = 0; j <= 9; ++j)
            for (int k = 0; k <= 100; ++k) {
                RuntimeArrayStartReadAccess(array, i);
                RuntimeArrayAddReadIndex(array, j);
                int expected = k % ((i + j) % 3 + 1) == 0 ? value_of(i, j, k) : 0;
                ASSERT_EQ(RuntimeReadIntArray(array, k), expected) << i << "," << j << "," << k;
            }
    EXPECT_TRUE(quiet());
}

// Below a vector that was never written nothing is looked at, so later
// indices are not checked; once the vector exists they are.
TEST_F(ArrayTest, ReadBelowAnUnwrittenVectorGivesZeroWithoutCheckingLaterIndices) {
    // Row 5 was never written, so column 99, past bound 3, still reads 0 silently. Once the write
    // at (5,0) creates the row, the same read reports once.
    Array* array = make_array({9, 3});
    RuntimeArrayStartReadAccess(array, 5);
    EXPECT_EQ(RuntimeReadIntArray(array, 2), 0);
    RuntimeArrayStartReadAccess(array, 5);
    EXPECT_EQ(RuntimeReadIntArray(array, 99), 0);
    EXPECT_TRUE(quiet());

    RuntimeArrayStartWriteAccess(array, 5);
    RuntimeWriteIntArray(array, 0, 1);
    RuntimeArrayStartReadAccess(array, 5);
    EXPECT_EQ(RuntimeReadIntArray(array, 99), 0);
    EXPECT_EQ(out_of_bounds(), 1);
}

TEST_F(ArrayTest, StepwiseIndexOutOfRangeRaisesAtAnyDimensionAndStoresNothing) {
    struct Case {
        int32_t i, j, k;
    };
    // Bounds are (2, 3, 4); (1, 1, 1) is written first so every level exists.
    const Case cases[] = {{3, 0, 0}, {-1, 0, 0}, {1, 4, 0}, {1, -1, 0}, {1, 1, 5}, {1, 1, -1}};
    // Each case is out of range in one dimension only. Just one report per access is required,
    // whatever the later steps report.
    Array* array = make_array({2, 3, 4});
    RuntimeArrayStartWriteAccess(array, 1);
    RuntimeArrayAddWriteIndex(array, 1);
    RuntimeWriteIntArray(array, 1, 42);
    for (const Case& c : cases) {
        clear_reports();
        RuntimeArrayStartReadAccess(array, c.i);
        RuntimeArrayAddReadIndex(array, c.j);
        EXPECT_EQ(RuntimeReadIntArray(array, c.k), 0);
        EXPECT_GE(out_of_bounds(), 1) << c.i << "," << c.j << "," << c.k;

        clear_reports();
        RuntimeArrayStartWriteAccess(array, c.i);
        RuntimeArrayAddWriteIndex(array, c.j);
        RuntimeWriteIntArray(array, c.k, 7);
        EXPECT_GE(out_of_bounds(), 1) << c.i << "," << c.j << "," << c.k;
    }
    clear_reports();
    // The full scan shows that no refused write stored anything, not even partway down.
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 3; ++j)
            for (int k = 0; k <= 4; ++k) {
                RuntimeArrayStartReadAccess(array, i);
                RuntimeArrayAddReadIndex(array, j);
                EXPECT_EQ(RuntimeReadIntArray(array, k), i == 1 && j == 1 && k == 1 ? 42 : 0);
            }
    EXPECT_TRUE(quiet());
}

// Using fewer or more indices than the array has dimensions would take a
// vector for an element or an element for a vector; it is refused.
TEST_F(ArrayTest, AccessWithTheWrongNumberOfIndicesIsRefused) {
    // Wrong index counts raise out-of-bounds, never an assertion dialog, which sets them apart
    // from nil arrays and wrong element kinds.
    Array* flat = make_array({9});
    Array* cube = make_array({2, 2, 2});
    RuntimeDirectWriteIntArray(flat, 1, 5);
    RuntimeArrayStartWriteAccess(cube, 1);
    RuntimeArrayAddWriteIndex(cube, 1);
    RuntimeWriteIntArray(cube, 1, 6);

    struct Case {
        const char* name;
        void (*run)(Array* flat, Array* cube);
    };
    const Case cases[] = {
        {"stepwise on one dimension",
         [](Array* f, Array*) {
             RuntimeArrayStartWriteAccess(f, 1);
             RuntimeWriteIntArray(f, 1, 99);
         }},
        {"read after two of three indices",
         [](Array*, Array* c) {
             RuntimeArrayStartReadAccess(c, 1);
             EXPECT_EQ(RuntimeReadIntArray(c, 1), 0);
         }},
        {"write after two of three indices",
         [](Array*, Array* c) {
             RuntimeArrayStartWriteAccess(c, 1);
             RuntimeWriteIntArray(c, 1, 99);
         }},
        {"four indices into three dimensions",
         [](Array*, Array* c) {
             RuntimeArrayStartWriteAccess(c, 1);
             RuntimeArrayAddWriteIndex(c, 1);
             RuntimeArrayAddWriteIndex(c, 1);
             RuntimeWriteIntArray(c, 1, 99);
         }},
        {"read without a start", [](Array*, Array* c) { RuntimeReadIntArray(c, 1); }},
        {"write without a start", [](Array*, Array* c) { RuntimeWriteIntArray(c, 1, 99); }},
        {"direct read of three dimensions",
         [](Array*, Array* c) { EXPECT_EQ(RuntimeDirectReadIntArray(c, 1), 0); }},
        {"direct write of three dimensions",
         [](Array*, Array* c) { RuntimeDirectWriteIntArray(c, 1, 99); }},
        {"append to three dimensions", [](Array*, Array* c) { RuntimeIntArrayAppend(c, 99); }},
        {"insert into three dimensions", [](Array*, Array* c) { RuntimeIntArrayInsert(c, 1, 99); }},
        {"remove from three dimensions", [](Array*, Array* c) { RuntimeIntArrayRemove(c, 1); }},
        {"sort three dimensions", [](Array*, Array* c) { RuntimeIntArraySort(c); }},
    };
    for (const Case& c : cases) {
        clear_reports();
        c.run(flat, cube);
        EXPECT_GE(out_of_bounds(), 1) << c.name;
        EXPECT_TRUE(assertions().empty()) << c.name;
    }
    clear_reports();
    EXPECT_EQ(RuntimeDirectReadIntArray(flat, 1), 5);
    EXPECT_EQ(RuntimeUBound(cube), 2);
    RuntimeArrayStartReadAccess(cube, 1);
    RuntimeArrayAddReadIndex(cube, 1);
    EXPECT_EQ(RuntimeReadIntArray(cube, 1), 6);
    EXPECT_TRUE(quiet());
}

// Twenty dimensions with upper bounds 0, 1, 2 repeating. The extra dimension is refused with an
// assertion.
TEST_F(ArrayTest, TwentyDimensionsWorkAndATwentyFirstIsRefused) {
    Array* array = RuntimeCreateArray();
    for (int d = 0; d < 20; ++d)
        RuntimeArrayCreateAddIndex(array, 0, d % 3);
    EXPECT_TRUE(quiet());
    RuntimeArrayCreateAddIndex(array, 0, 4);
    EXPECT_EQ(assertions(), (std::vector<Assertion>{{"commonruntime.cpp", 203}}));
    clear_reports();

    // Walks indices 0, then d % 3 for dimensions 1..18. It returns last for dimension 19, whose
    // bound is 1. Because it is called as an argument, all of its steps run before the final read
    // or write entry.
    auto reach = [&](bool write, int last) {
        if (write)
            RuntimeArrayStartWriteAccess(array, 0);
        else
            RuntimeArrayStartReadAccess(array, 0);
        for (int d = 1; d < 19; ++d) {
            if (write)
                RuntimeArrayAddWriteIndex(array, d % 3);
            else
                RuntimeArrayAddReadIndex(array, d % 3);
        }
        return last;
    };
    RuntimeWriteIntArray(array, reach(true, 1), 77);
    EXPECT_EQ(RuntimeReadIntArray(array, reach(false, 1)), 77);
    EXPECT_EQ(RuntimeReadIntArray(array, reach(false, 0)), 0);
    EXPECT_TRUE(quiet());
    RuntimeDisposeIntArray(array);
}

TEST_F(ArrayTest, NoDimensionIsAddedOnceSomethingIsStored) {
    // A dimension can only be added before anything is stored. Afterwards the add is refused and
    // element 2 still reads 8.
    Array* array = make_array({3});
    RuntimeDirectWriteIntArray(array, 2, 8);
    RuntimeArrayCreateAddIndex(array, 0, 3);
    EXPECT_EQ(assertions(), (std::vector<Assertion>{{"commonruntime.cpp", 203}}));
    clear_reports();
    EXPECT_EQ(RuntimeDirectReadIntArray(array, 2), 8);
    EXPECT_TRUE(quiet());
}

// ---- Element kinds -------------------------------------------------------

// An array keeps the kind of what was first stored in it; entries of
// another kind are refused, so a number is never used as a reference.
TEST_F(ArrayTest, EntriesOfAnotherElementKindAreRefused) {
    // numbers holds an int and texts holds one String. The double read of numbers is refused too,
    // so ints and doubles count as different kinds.
    Array* numbers = make_array({3});
    RuntimeDirectWriteIntArray(numbers, 1, 0x1234);
    Array* texts = make_array({3});
    rt::String* text = make_text("kept");
    RuntimeDirectWriteStringArray(texts, 1, text);
    const Assertion kind{"array.cpp", 180};

    struct Case {
        const char* name;
        void (*run)(Array* numbers, Array* texts);
    };
    const Case cases[] = {
        {"string read of numbers",
         [](Array* n, Array*) { EXPECT_EQ(RuntimeDirectReadStringArray(n, 1), nullptr); }},
        {"object read of numbers",
         [](Array* n, Array*) { EXPECT_EQ(RuntimeDirectReadObjectArray(n, 1), nullptr); }},
        {"double read of numbers",
         [](Array* n, Array*) { EXPECT_EQ(RuntimeDirectReadDoubleArray(n, 1), 0.0); }},
        {"string write into numbers",
         [](Array* n, Array*) { RuntimeDirectWriteStringArray(n, 2, nullptr); }},
        {"int read of strings",
         [](Array*, Array* t) { EXPECT_EQ(RuntimeDirectReadIntArray(t, 1), 0); }},
        {"int write over strings", [](Array*, Array* t) { RuntimeDirectWriteIntArray(t, 1, 3); }},
        {"object append to strings",
         [](Array*, Array* t) { RuntimeObjectArrayAppend(t, nullptr); }},
        {"int insert into strings", [](Array*, Array* t) { RuntimeIntArrayInsert(t, 0, 3); }},
        {"int remove from strings", [](Array*, Array* t) { RuntimeIntArrayRemove(t, 1); }},
        {"int sort of strings", [](Array*, Array* t) { RuntimeIntArraySort(t); }},
        {"string sort of numbers", [](Array* n, Array*) { RuntimeStringArraySort(n); }},
    };
    for (const Case& c : cases) {
        clear_reports();
        c.run(numbers, texts);
        // Each refusal gives the same single kind assertion. The checks below show that values,
        // bounds and text's two references (test and array) are untouched.
        EXPECT_EQ(assertions(), std::vector<Assertion>{kind}) << c.name;
    }
    clear_reports();
    EXPECT_EQ(RuntimeDirectReadIntArray(numbers, 1), 0x1234);
    EXPECT_EQ(RuntimeUBound(numbers), 3);
    EXPECT_EQ(RuntimeUBound(texts), 3);
    EXPECT_EQ(array_test::take_text(RuntimeDirectReadStringArray(texts, 1)), "kept");
    EXPECT_EQ(text->refs, 2);
    EXPECT_TRUE(quiet());
}

// A refused entry must not fix the kind of an array that holds nothing yet.
TEST_F(ArrayTest, ARefusedEntryLeavesAnEmptyArrayFreeToTakeAnyKind) {
    // Both string entries are past bound 3 and fail as out of range. The array then takes a double
    // at index 3 with no kind assertion.
    Array* array = make_array({3});
    RuntimeStringArrayInsert(array, 9, nullptr);
    RuntimeDirectWriteStringArray(array, 4, nullptr);
    EXPECT_EQ(out_of_bounds(), 2);
    clear_reports();
    RuntimeDirectWriteDoubleArray(array, 3, 2.5);
    EXPECT_EQ(RuntimeDirectReadDoubleArray(array, 3), 2.5);
    EXPECT_TRUE(quiet());
}

// ---- Nil and disposed arrays ---------------------------------------------

TEST_F(ArrayTest, NilArrayShowsTheAssertionDialogAndDoesNothing) {
    // Every entry reports the nil assertion and no out-of-bounds, except add index, which reports
    // its own and returns null.
    const Assertion nil{"commonruntime.cpp", 211};
    struct Case {
        const char* name;
        void (*run)();
        Assertion expected;
    };
    const Case cases[] = {
        {"add index",
         [] { EXPECT_EQ(RuntimeArrayCreateAddIndex(nullptr, 0, 3), nullptr); },
         {"commonruntime.cpp", 199}},
        {"ubound", [] { EXPECT_EQ(RuntimeUBound(nullptr), -1); }, nil},
        {"direct int read", [] { EXPECT_EQ(RuntimeDirectReadIntArray(nullptr, 0), 0); }, nil},
        {"direct single read", [] { EXPECT_EQ(RuntimeDirectReadSingleArray(nullptr, 0), 0); }, nil},
        {"direct double read", [] { EXPECT_EQ(RuntimeDirectReadDoubleArray(nullptr, 0), 0); }, nil},
        {"direct string read", [] { EXPECT_EQ(RuntimeDirectReadStringArray(nullptr, 0), nullptr); },
         nil},
        {"direct object read", [] { EXPECT_EQ(RuntimeDirectReadObjectArray(nullptr, 0), nullptr); },
         nil},
        {"direct int write", [] { RuntimeDirectWriteIntArray(nullptr, 0, 1); }, nil},
        {"direct string write", [] { RuntimeDirectWriteStringArray(nullptr, 0, nullptr); }, nil},
        {"start read", [] { RuntimeArrayStartReadAccess(nullptr, 0); }, nil},
        {"start write", [] { RuntimeArrayStartWriteAccess(nullptr, 0); }, nil},
        {"add read index", [] { RuntimeArrayAddReadIndex(nullptr, 0); }, nil},
        {"add write index", [] { RuntimeArrayAddWriteIndex(nullptr, 0); }, nil},
        {"stepwise read", [] { EXPECT_EQ(RuntimeReadIntArray(nullptr, 0), 0); }, nil},
        {"stepwise write", [] { RuntimeWriteObjectArray(nullptr, 0, nullptr); }, nil},
        {"append", [] { RuntimeDoubleArrayAppend(nullptr, 1.0); }, nil},
        {"insert", [] { RuntimeStringArrayInsert(nullptr, 0, nullptr); }, nil},
        {"remove", [] { RuntimeObjectArrayRemove(nullptr, 0); }, nil},
        {"sort", [] { RuntimeSingleArraySort(nullptr); }, nil},
        {"redim", [] { RuntimeRedimIntArrayLevel(nullptr, 1, 3); }, nil},
    };
    for (const Case& c : cases) {
        clear_reports();
        c.run();
        EXPECT_EQ(assertions(), std::vector<Assertion>{c.expected}) << c.name;
        EXPECT_EQ(out_of_bounds(), 0) << c.name;
    }
}

TEST_F(ArrayTest, DisposingNilIsAllowedAndDisposingTwiceIsCaught) {
    RuntimeDisposeIntArray(nullptr);
    RuntimeDisposeStringArray(nullptr);
    EXPECT_TRUE(quiet());

    // Another array made in between may reuse the block; the second dispose
    // must then be caught before it frees anything, so make none.
    Array* array = RuntimeCreateArray();
    RuntimeArrayCreateAddIndex(array, 0, 3);
    RuntimeDirectWriteIntArray(array, 1, 5);
    RuntimeDisposeIntArray(array);
    EXPECT_TRUE(quiet());
    // The second dispose of the same pointer reports the same assertion as a nil array.
    RuntimeDisposeIntArray(array);
    EXPECT_EQ(assertions(), (std::vector<Assertion>{{"commonruntime.cpp", 211}}));
}

} // namespace
